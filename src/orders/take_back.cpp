#include "orders/take_back.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/order_rows.h"

namespace jux {

QList<QueueRow> readQueue(Database &db, const QString &hall, const QString &table)
{
    QList<QueueRow> rows;
    Query q(db, QStringLiteral("SELECT QT_ID, ReceteKodu, ReceteAdi, ozellik, adet, total, department, gndr, iade, sil "
                               "FROM Q_master_delete WHERE hall_name = :hall AND masa = :masa ORDER BY QT_ID"));
    q.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), table.trimmed()).exec();
    while (q.next()) {
        QueueRow r;
        r.QT_ID = q.key(QStringLiteral("QT_ID"));
        r.ReceteKodu = q.text(QStringLiteral("ReceteKodu"));
        r.ReceteAdi = q.text(QStringLiteral("ReceteAdi"));
        r.ozellik = q.text(QStringLiteral("ozellik"));
        r.adet = q.num(QStringLiteral("adet"));
        r.total = q.num(QStringLiteral("total"));
        r.department = q.text(QStringLiteral("department"));
        r.gndr = q.text(QStringLiteral("gndr"));
        r.iade = q.integer(QStringLiteral("iade"));
        r.sil = q.key(QStringLiteral("sil"));
        rows << r;
    }
    return rows;
}

bool cxGrid1DBTableView1DblClick(Session &s, qint64 QT_ID)
{
    Database &db = s.db();
    const QString hall = s.ctx.pos_ed;
    const QString table = s.ctx.masano.trimmed();

    enum class Result { TakenBack, Nothing, BeingSent };
    // The person is told once the transaction is over, so that no terminal
    // waits on this table while the message is open.
    const Result result = [&] {
        Transaction tx(db);
        claimTableForChange(db, hall, table);

        // Only a row that still waits for the kitchen comes back. A send claims
        // its rows before it prints them; a claimed row reaches the kitchen, so
        // its line must stay on the bill. Writing first takes the row: a send
        // that claims it at this moment waits for this transaction and then
        // finds it gone, or finds it claimed by that send and leaves it.
        Query take(db, QStringLiteral("UPDATE Q_master_delete SET gndr = gndr WHERE QT_ID = :id AND hall_name = :hall "
                                      "AND masa = :masa AND iade = 0 AND gndr = :gonder"));
        take.bind(QStringLiteral("id"), QT_ID)
            .bind(QStringLiteral("hall"), hall)
            .bind(QStringLiteral("masa"), table)
            .bind(QStringLiteral("gonder"), QStringLiteral("gonder"))
            .exec();
        Query queue(db, QStringLiteral("SELECT sil, adet, ReceteKodu, iade FROM Q_master_delete "
                                       "WHERE QT_ID = :id AND hall_name = :hall AND masa = :masa"));
        queue.bind(QStringLiteral("id"), QT_ID).bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), table).exec();
        if (!queue.next() || queue.integer(QStringLiteral("iade")) != 0)
            return Result::Nothing;
        if (take.rowsAffected() == 0)
            return Result::BeingSent;
        const double sil = queue.num(QStringLiteral("sil"));
        const double quantity = queue.num(QStringLiteral("adet"));
        const QString kodu = queue.text(QStringLiteral("ReceteKodu"));

        // Extra lines share the product line's id and come before it; the
        // product's own line carries the queue row's product code and is the
        // last one written with that id.
        Query line(db, QStringLiteral("SELECT QD_ID, ReceteKodu, mal, bfiyat, adet, total FROM Q_master_detay "
                                      "WHERE hall_name = :hall AND masa = :masa AND sil = :sil "
                                      "ORDER BY CASE WHEN ReceteKodu = :kodu THEN 0 ELSE 1 END, QD_ID DESC"));
        line.bind(QStringLiteral("hall"), hall)
            .bind(QStringLiteral("masa"), table)
            .bind(QStringLiteral("sil"), sil)
            .bind(QStringLiteral("kodu"), kodu)
            .exec();
        if (!line.next())
            return Result::Nothing;
        const qint64 qdId = line.key(QStringLiteral("QD_ID"));
        const double bfiyat = line.num(QStringLiteral("bfiyat"));
        const double mal = line.num(QStringLiteral("mal"));
        const double lineAdet = line.num(QStringLiteral("adet"));
        const double amount = bfiyat * quantity;
        const double unitCost = lineAdet != 0 ? mal / lineAdet : 0.0;
        const double newAdet = lineAdet - quantity;

        Query(db, QStringLiteral("UPDATE Q_master_table SET subtotal = subtotal - :tutar, total = total - :tutar "
                                 "WHERE Masa = :masa AND hall_name = :hall"))
            .bind(QStringLiteral("tutar"), amount)
            .bind(QStringLiteral("masa"), table)
            .bind(QStringLiteral("hall"), hall)
            .exec();

        if (newAdet == 0) {
            Query(db, QStringLiteral("DELETE FROM Q_master_delete WHERE masa = :masa AND hall_name = :hall AND sil = :sil"))
                .bind(QStringLiteral("masa"), table)
                .bind(QStringLiteral("hall"), hall)
                .bind(QStringLiteral("sil"), sil)
                .exec();
            // The line's extras are stock items that were only there because of
            // it; left alone they would be booked out of stock at closing.
            Query(db, QStringLiteral("DELETE FROM Q_master_detay WHERE masa = :masa AND hall_name = :hall "
                                     "AND (QD_ID = :id OR (sil = :sil AND bfiyat = 0 AND total = 0))"))
                .bind(QStringLiteral("masa"), table)
                .bind(QStringLiteral("hall"), hall)
                .bind(QStringLiteral("id"), qdId)
                .bind(QStringLiteral("sil"), sil)
                .exec();
        } else {
            Query(db, QStringLiteral("UPDATE Q_master_detay SET mal = :mal, adet = :adet, total = total - :tutar "
                                     "WHERE QD_ID = :id"))
                .bind(QStringLiteral("mal"), mal - unitCost * quantity)
                .bind(QStringLiteral("adet"), newAdet)
                .bind(QStringLiteral("tutar"), amount)
                .bind(QStringLiteral("id"), qdId)
                .exec();
            Query(db, QStringLiteral("UPDATE Q_master_delete SET adet = :adet WHERE masa = :masa AND hall_name = :hall "
                                     "AND sil = :sil"))
                .bind(QStringLiteral("adet"), newAdet)
                .bind(QStringLiteral("masa"), table)
                .bind(QStringLiteral("hall"), hall)
                .bind(QStringLiteral("sil"), sil)
                .exec();
        }

        // The daily limit gets back what the line had taken.
        Query(db, QStringLiteral("UPDATE Q_ITEMS SET BGNSAT = BGNSAT + :adet WHERE KODU = :kodu AND BGNSAT <> 0"))
            .bind(QStringLiteral("adet"), quantity)
            .bind(QStringLiteral("kodu"), kodu)
            .exec();

        tx.commit();
        return Result::TakenBack;
    }();

    if (result == Result::BeingSent)
        s.prompts->message(QStringLiteral("Bu ürün şu anda mutfağa gönderiliyor; geri alınamaz."));
    return result == Result::TakenBack;
}

} // namespace jux
