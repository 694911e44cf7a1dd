#include "mainscreen/shortcut_line.h"

#include "core/db/counters.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/formats.h"
#include "mainscreen/servis_auto.h"

namespace jux {

namespace {

void insertOrderLine(Database &db, qint64 sil, const QString &hall, const QString &masa, const ShortcutLine &l,
                     const QString &sipTime)
{
    Query(db, QStringLiteral("INSERT INTO Q_master_detay (sil, hall_name, masa, ozellik, ReceteKodu, ReceteAdi, "
                             "categori, department, mal, bfiyat, adet, total, yaz, sip_time, fatura, waiter) "
                             "VALUES (:sil, :hall, :masa, :ozellik, :kodu, :adi, :categori, :department, :mal, "
                             ":bfiyat, :adet, :total, :yaz, :siptime, :fatura, :waiter)"))
        .bind(QStringLiteral("sil"), sil)
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), masa)
        .bind(QStringLiteral("ozellik"), l.ozellik)
        .bind(QStringLiteral("kodu"), l.ReceteKodu)
        .bind(QStringLiteral("adi"), l.ReceteAdi)
        .bind(QStringLiteral("categori"), l.categori)
        .bind(QStringLiteral("department"), l.department)
        .bind(QStringLiteral("mal"), l.mal)
        .bind(QStringLiteral("bfiyat"), l.bfiyat)
        .bind(QStringLiteral("adet"), l.adet)
        .bind(QStringLiteral("total"), l.total)
        .bind(QStringLiteral("yaz"), 0)
        .bind(QStringLiteral("siptime"), sipTime)
        .bind(QStringLiteral("fatura"), l.fatura)
        .bind(QStringLiteral("waiter"), l.waiter)
        .exec();
}

} // namespace

int groupPrintOrder(Database &db, const QString &hall, const QString &grup)
{
    Query q(db, QStringLiteral("SELECT articel_id FROM Q_Admin_Second WHERE hall_name = :hall AND GRUP = :grup "
                               "ORDER BY D_ID"));
    q.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("grup"), grup).exec();
    return q.next() ? q.integer(QStringLiteral("articel_id")) : 0;
}

qint64 writeShortcutLine(Session &s, const ShortcutLine &line, const QList<ShortcutLine> &extras)
{
    Database &db = s.db();
    const QString hall = s.ctx.pos_ed;
    const QString masa = s.ctx.masano.trimmed();
    const QString sipTime = Formats::timeText(s.clock->time());

    Transaction tx(db);
    const qint64 sil = nextLineId(db);
    // Extra lines go in first, as order entry writes them, so that the
    // product line closes its group in QD_ID order.
    for (const ShortcutLine &extra : extras)
        insertOrderLine(db, sil, hall, masa, extra, sipTime);
    insertOrderLine(db, sil, hall, masa, line, sipTime);

    Query(db, QStringLiteral("INSERT INTO Q_master_delete (sil, gndr, ozellik, hall_name, masa, ReceteKodu, "
                             "ReceteAdi, adet, category, department, articel_id, total) "
                             "VALUES (:sil, :gndr, :ozellik, :hall, :masa, :kodu, :adi, :adet, :category, "
                             ":department, :articel, :total)"))
        .bind(QStringLiteral("sil"), sil)
        .bind(QStringLiteral("gndr"), QStringLiteral("gonder"))
        .bind(QStringLiteral("ozellik"), line.ozellik)
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), masa)
        .bind(QStringLiteral("kodu"), line.ReceteKodu)
        .bind(QStringLiteral("adi"), line.ReceteAdi)
        .bind(QStringLiteral("adet"), line.adet)
        .bind(QStringLiteral("category"), line.categori)
        .bind(QStringLiteral("department"), line.department)
        .bind(QStringLiteral("articel"), line.articel_id)
        .bind(QStringLiteral("total"), line.total)
        .exec();

    // Added in the statement rather than read, added to and written back,
    // so that a line another terminal adds at the same moment is not lost.
    // Every right-hand side sees the row as it was, so the cover charge
    // joins both totals exactly when the subtotal was 0 before this line.
    Query(db, QStringLiteral("UPDATE Q_master_table SET adisyaz = :adisyaz, "
                             "total = total + :tutar + CASE WHEN subtotal = 0 THEN kuv_tut ELSE 0 END, "
                             "subtotal = subtotal + :tutar + CASE WHEN subtotal = 0 THEN kuv_tut ELSE 0 END "
                             "WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("adisyaz"), 0)
        .bind(QStringLiteral("tutar"), line.total)
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), masa)
        .exec();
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
