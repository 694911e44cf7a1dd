/*
 * Checks and books a handover between two cash boxes as a pair of Q_kasa_detay rows linked by
 * DOVIZ_ID, and reads a pair back for the window. prepareHandover fills a Handover, reusing
 * typedAmount and typedWhen from the entry code. saveHandover, in one transaction, writes the
 * receiving row, sets its DOVIZ_ID to its own KAYIT_NO, then writes the giving row with that link.
 * deleteHandover removes every row that shares a link, and handoverOf maps either row back to its
 * giving and receiving box.
 */
#include "backoffice/cash_desk/cash_handover.h"

#include "backoffice/cash_desk/cash_entry.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/formats.h"

namespace jux {

namespace {


// One row of the pair; `link` null binds NULL, for the first row whose own
// key becomes the link.
qint64 insertHalf(Database &db, const Handover &h, const QString &box, const QString &other, double borc, double alacak,
                  std::optional<qint64> link)
{
    // The row's own box goes in HESADI and the other box in AADI, so each row names its
    // counterpart.
    Query q(db, QStringLiteral("INSERT INTO Q_kasa_detay (DOVIZ_ID, HESADI, Saat, Tarih, Detay, Q_odemetipi, Borc, Alacak, "
                               "AADI) VALUES (:link, :kasa, :saat, :tarih, :detay, :odemetipi, :borc, :alacak, :aadi) "
                               "RETURNING KAYIT_NO"));
    if (link)
        q.bind(QStringLiteral("link"), *link);
    else
        q.bindNull(QStringLiteral("link"));
    q.bind(QStringLiteral("kasa"), box)
        .bind(QStringLiteral("saat"), h.saat)
        .bind(QStringLiteral("tarih"), h.tarih)
        .bind(QStringLiteral("detay"), h.detay)
        .bind(QStringLiteral("odemetipi"), h.odemetipi)
        .bind(QStringLiteral("borc"), borc)
        .bind(QStringLiteral("alacak"), alacak)
        .bind(QStringLiteral("aadi"), other)
        .exec()
        .next();
    // q ends with this function, so no RETURNING statement is still open when saveHandover
    // commits.
    return q.key(QStringLiteral("KAYIT_NO"));
}

} // namespace

QString handoverRefusalText(HandoverCheck check, const QString &amount)
{
    switch (check) {
    case HandoverCheck::Ready:
        return {};
    case HandoverCheck::Missing:
        return QStringLiteral("Gerekli Alanları Boş Bırakmayınız !!!");
    case HandoverCheck::SameBox:
        return QStringLiteral("Her iki Kasada Aynı Olamaz");
    case HandoverCheck::BadAmount:
        return typedAmount(amount).refusal();
    case HandoverCheck::BadDate:
        return cashEntryRefusalText(CashEntryCheck::BadDate);
    case HandoverCheck::BadTime:
        return cashEntryRefusalText(CashEntryCheck::BadTime);
    }
    return {};
}

HandoverCheck prepareHandover(HandoverFields &fields, const QDateTime &now, Handover *out)
{
    if (fields.detay.isEmpty())
        fields.detay = QStringLiteral("Kasa Devir");
    if (fields.kasa.trimmed().isEmpty() || fields.acari.trimmed().isEmpty() || fields.borc.trimmed().isEmpty())
        return HandoverCheck::Missing;
    // This is an exact, untrimmed comparison: "K1" and "K1 " count as different boxes.
    if (fields.kasa == fields.acari)
        return HandoverCheck::SameBox;
    // There is no customer lookup and no kind: the direction follows from which field holds which
    // box.
    const TypedNumber amount = typedAmount(fields.borc);
    if (!amount)
        return HandoverCheck::BadAmount;
    switch (typedWhen(fields.tar, fields.tarText, fields.saat, now)) {
    case TypedWhen::BadDate:
        return HandoverCheck::BadDate;
    case TypedWhen::BadTime:
        return HandoverCheck::BadTime;
    case TypedWhen::Ready:
        break;
    }
    out->kasaya = fields.kasa;
    out->kasadan = fields.acari;
    out->odemetipi = nonNullText(fields.odetip);
    out->tarih = fields.tar;
    out->saat = fields.saat;
    out->tutar = amount.value();
    out->detay = fields.detay;
    return HandoverCheck::Ready;
}

qint64 saveHandover(Database &db, const Handover &h)
{
    Transaction tx(db);
    // The receiving row's own key is a number no other terminal can take,
    // so it links the pair without a counter or a lock.
    const qint64 link = insertHalf(db, h, h.kasaya, h.kasadan, 0.0, h.tutar, std::nullopt);
    // If the receiving row gets KAYIT_NO 57, its DOVIZ_ID becomes 57. The giving row is then
    // inserted with DOVIZ_ID 57 and the amount in Borc.
    Query(db, QStringLiteral("UPDATE Q_kasa_detay SET DOVIZ_ID = KAYIT_NO WHERE KAYIT_NO = :link"))
        .bind(QStringLiteral("link"), link)
        .exec();
    insertHalf(db, h, h.kasadan, h.kasaya, h.tutar, 0.0, link);
    tx.commit();
    return link;
}

int deleteHandover(Database &db, qint64 link)
{
    Transaction tx(db);
    // Removes however many rows carry the link, which is 2 for a whole pair.
    Query q(db, QStringLiteral("DELETE FROM Q_kasa_detay WHERE DOVIZ_ID = :link"));
    q.bind(QStringLiteral("link"), link).exec();
    const int gone = q.rowsAffected();
    tx.commit();
    return gone;
}

HandoverView handoverOf(const CashBookRowValues &row, bool fromCollections)
{
    HandoverView v;
    // A collection row is the receiving one, so its HESADI is the receiving box and its AADI the
    // giving box. A payment row is the reverse.
    v.kasadan = fromCollections ? row.AADI : row.HESADI;
    v.kasaya = fromCollections ? row.HESADI : row.AADI;
    v.odetip = row.Q_odemetipi;
    v.tar = row.Tarih;
    v.saat = row.Saat;
    // As the keypad types it, like the entry window's amount.
    v.borc = QString::number(row.Alacak != 0 ? row.Alacak : row.Borc, 'f', 2);
    v.detay = row.Detay;
    v.link = row.DOVIZ_ID;
    return v;
}

} // namespace jux
