#include "mainscreen/shortcut_line.h"

#include "core/db/counters.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/formats.h"
#include "domain/servis_auto.h"
#include "domain/order_rows.h"

namespace jux {

namespace {

OrderLineRow orderLineRow(qint64 sil, const QString &hall, const QString &masa, const ShortcutLine &l,
                          const QString &sipTime)
{
    OrderLineRow row;
    row.sil = sil;
    row.hall = hall;
    row.masa = masa;
    row.ozellik = l.ozellik;
    row.ReceteKodu = l.ReceteKodu;
    row.ReceteAdi = l.ReceteAdi;
    row.categori = l.categori;
    row.department = l.department;
    row.mal = l.mal;
    row.bfiyat = l.bfiyat;
    row.adet = l.adet;
    row.total = l.total;
    row.sip_time = sipTime;
    row.fatura = l.fatura;
    row.waiter = l.waiter;
    return row;
}

} // namespace

qint64 writeShortcutLine(Session &s, const ShortcutLine &line, const QList<ShortcutLine> &extras,
                         const std::optional<EntryHeaderValues> &opening)
{
    Database &db = s.db();
    const QString hall = s.ctx.pos_ed;
    const QString masa = s.ctx.masano.trimmed();
    const QString sipTime = Formats::timeText(s.clock->time());

    Transaction tx(db);
    requireTableHeader(db, hall, masa);
    const qint64 sil = nextLineId(db);
    // Extra lines go in first, as order entry writes them, so that the
    // product line closes its group in QD_ID order.
    for (const ShortcutLine &extra : extras)
        insertOrderLine(db, orderLineRow(sil, hall, masa, extra, sipTime));
    insertOrderLine(db, orderLineRow(sil, hall, masa, line, sipTime));

    QueueRowInsert queued;
    queued.sil = sil;
    queued.ozellik = line.ozellik;
    queued.hall = hall;
    queued.masa = masa;
    queued.ReceteKodu = line.ReceteKodu;
    queued.ReceteAdi = line.ReceteAdi;
    queued.adet = line.adet;
    queued.category = line.categori;
    queued.department = line.department;
    // Only what a queue row of a repeat or a favourite carries: no print
    // order and no amount of its own.
    insertQueueRow(db, queued);

    // Added in the statement rather than read, added to and written back,
    // so that a line another terminal adds at the same moment is not lost.
    // Every right-hand side sees the row as it was, so the cover charge
    // joins both totals exactly when the subtotal was 0 before this line.
    if (opening) {
        Query(db, QStringLiteral("UPDATE Q_master_table SET adisyaz = :adisyaz, "
                                 "total = total + :tutar + CASE WHEN subtotal = 0 THEN kuv_tut ELSE 0 END, "
                                 "subtotal = subtotal + :tutar + CASE WHEN subtotal = 0 THEN kuv_tut ELSE 0 END, "
                                 "waiter = :waiter, waipwd = :waipwd, gelissaat = :gelis, today = :today "
                                 "WHERE hall_name = :hall AND Masa = :masa"))
            .bind(QStringLiteral("adisyaz"), 0)
            .bind(QStringLiteral("tutar"), line.total)
            .bind(QStringLiteral("waiter"), opening->ekle_garson)
            .bind(QStringLiteral("waipwd"), opening->ekle_waipwd)
            .bind(QStringLiteral("gelis"), opening->ekle_gelissaat)
            .bind(QStringLiteral("today"), s.clock->today())
            .bind(QStringLiteral("hall"), hall)
            .bind(QStringLiteral("masa"), masa)
            .exec();
    } else {
        Query(db, QStringLiteral("UPDATE Q_master_table SET adisyaz = :adisyaz, "
                                 "total = total + :tutar + CASE WHEN subtotal = 0 THEN kuv_tut ELSE 0 END, "
                                 "subtotal = subtotal + :tutar + CASE WHEN subtotal = 0 THEN kuv_tut ELSE 0 END "
                                 "WHERE hall_name = :hall AND Masa = :masa"))
            .bind(QStringLiteral("adisyaz"), 0)
            .bind(QStringLiteral("tutar"), line.total)
            .bind(QStringLiteral("hall"), hall)
            .bind(QStringLiteral("masa"), masa)
            .exec();
    }
    tx.commit();
    return sil;
}

ShortcutResult finishShortcut(Session &s, qint64 sil)
{
    ShortcutResult r;
    r.added = true;
    r.sil = sil;
    servis_auto(s);
    r.send = btnGonderClick(s);
    return r;
}

} // namespace jux
