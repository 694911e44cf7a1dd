/*
 * Repeats one line of the current table: it reads the selected row of Q_master_detay, only when it
 * belongs to the current hall and table, then the zero-priced, zero-total rows with the same line
 * id (sil) and a smaller QD_ID, in QD_ID order. Both are turned into ShortcutLine values by
 * lineFrom, and writeShortcutLine writes copies under a new line id. finishShortcut then
 * recomputes the totals and runs the kitchen send.
 */
#include "mainscreen/repeat_line.h"

#include "core/db/query.h"
#include "domain/order_rows.h"

namespace jux {

namespace {

// Copies the columns a ShortcutLine carries from the row q stands on, so q must already be on a
// row (next() returned true).
ShortcutLine lineFrom(const Query &q)
{
    ShortcutLine l;
    l.ReceteKodu = q.text(QStringLiteral("ReceteKodu"));
    l.ReceteAdi = q.text(QStringLiteral("ReceteAdi"));
    l.ozellik = q.text(QStringLiteral("ozellik"));
    l.categori = q.text(QStringLiteral("categori"));
    l.department = q.text(QStringLiteral("department"));
    l.fatura = q.text(QStringLiteral("fatura"));
    l.waiter = q.text(QStringLiteral("waiter"));
    l.mal = q.num(QStringLiteral("mal"));
    l.bfiyat = q.num(QStringLiteral("bfiyat"));
    l.adet = q.num(QStringLiteral("adet"));
    l.total = q.num(QStringLiteral("total"));
    return l;
}

} // namespace

ShortcutResult btnlaveClick(Session &s, qint64 selectedQdId)
{
    const QString hall = s.ctx.pos_ed;
    const QString masa = s.ctx.masano.trimmed();
    if (masa.isEmpty())
        return {};
    Database &db = s.db();

    ShortcutLine line;
    qint64 sil = 0;
    {
        // Matching hall and table as well as QD_ID means an id from another table finds no row,
        // and the empty result (added false) is returned.
        Query q(db, QStringLiteral("SELECT * FROM Q_master_detay WHERE QD_ID = :id AND hall_name = :hall "
                                   "AND masa = :masa"));
        q.bind(QStringLiteral("id"), selectedQdId)
            .bind(QStringLiteral("hall"), hall)
            .bind(QStringLiteral("masa"), masa)
            .exec();
        if (!q.next())
            return {};
        line = lineFrom(q);
        sil = q.key(QStringLiteral("sil"));
    }

    // Order entry writes a product's extras as zero-priced lines under the
    // product's line id just before the product line itself; they carry the
    // stock of the extras, so the repeat takes them along.
    QList<ShortcutLine> extras;
    // A line with sil 0 has no group to search, so only the selected line is repeated.
    if (sil != 0) {
        Query q(db, QStringLiteral("SELECT * FROM Q_master_detay WHERE hall_name = :hall AND masa = :masa "
                                   "AND sil = :sil AND QD_ID < :id AND bfiyat = 0 AND total = 0 ORDER BY QD_ID"));
        q.bind(QStringLiteral("hall"), hall)
            .bind(QStringLiteral("masa"), masa)
            .bind(QStringLiteral("sil"), sil)
            .bind(QStringLiteral("id"), selectedQdId)
            .exec();
        while (q.next())
            extras << lineFrom(q);
    }

    // The copy keeps the original quantity and prices; its kitchen-queue row gets that same
    // quantity.
    return finishShortcut(s, writeShortcutLine(s, line, extras));
}

} // namespace jux
