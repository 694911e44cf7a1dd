/*
 * Turns the cash entry window's typed fields into a checked movement, then books, replaces or
 * deletes it. prepareCashEntry checks the fields in turn, looks the customer up, settles the date
 * and time through typedWhen, and fills a CashMovement. saveCashEntry writes a cash-book row in
 * Q_kasa_detay and a customer-ledger row in Q_Customer_details whose CARIHESAP_ID is that row's
 * KAYIT_NO. Replacing and deleting first remove the cash-book row and then the ledger rows keyed
 * to it, all in one Transaction; when that first delete finds no row, the function returns before
 * commit. deleteCashEntry also writes a journal row in Q_bugs.
 */
#include "backoffice/cash_desk/cash_entry.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/keypad/typed_date.h"
#include "core/session/session.h"
#include "core/text/formats.h"

namespace jux {

namespace {

// The time field's untouched value; typedWhen treats it like an empty field and takes now's time
// instead.
const QString kEmptyTime = QStringLiteral("00:00:00");

// Deletes every ledger row that points at cash-book key kayitNo. Both callers run it only after
// the cash-book row's own delete has removed exactly one row.
void removeLedgerRows(Database &db, qint64 kayitNo)
{
    Query(db, QStringLiteral("DELETE FROM Q_Customer_details WHERE CARIHESAP_ID = :k"))
        .bind(QStringLiteral("k"), kayitNo)
        .exec();
}

} // namespace

// Any kind other than Tahsilat reads as "Tediye". The text ends the ledger row's Detay and the
// journal row's URUN_ADI.
QString cashKindText(CashKind kind)
{
    return kind == CashKind::Tahsilat ? QStringLiteral("Tahsilat") : QStringLiteral("Tediye");
}

QString cashEntryRefusalText(CashEntryCheck check, const QString &amount)
{
    switch (check) {
    case CashEntryCheck::Ready:
        return {};
    case CashEntryCheck::Missing:
        return QStringLiteral("Gerekli Alanları Boş Bırakmayınız !!!");
    case CashEntryCheck::NoKind:
        return QStringLiteral("Tahsilat yada Tediye Seçilmedi");
    case CashEntryCheck::BadAmount:
        // The number checker explains its own refusal of the typed `amount`, so the window shows
        // why that text was refused.
        return typedAmount(amount).refusal();
    case CashEntryCheck::BadDate:
        return QStringLiteral("Girilen Tarih Geçersiz (gg.aa.yyyy)");
    case CashEntryCheck::BadTime:
        return QStringLiteral("Girilen Saat Geçersiz (ss:dd:nn)");
    }
    // Reached only by a value outside the enumerators, which gets empty text, as Ready does.
    return {};
}

// Reads the date first and the time second, and writes both back only after both have parsed. With
// tar null, tarText empty and saat "00:00:00", tar becomes now's date and saat now's time. With
// tar set and tarText empty, tar is kept.
TypedWhen typedWhen(QDate &tar, const QString &tarText, QString &saat, const QDateTime &now)
{
    QDate date = tar;
    if (!tarText.trimmed().isEmpty()) {
        const TypedDate d = TypedDate::readDate(tarText);
        if (!d.ok())
            return TypedWhen::BadDate;
        date = d.date();
    }
    QTime time = now.time();
    // The trimmed test also counts a field holding only spaces around "00:00:00" as untouched.
    if (!saat.trimmed().isEmpty() && saat.trimmed() != kEmptyTime) {
        const TypedDate t = TypedDate::readTime(saat);
        if (!t.ok())
            return TypedWhen::BadTime;
        time = t.time();
    }
    // Only a null date falls back to now's date: a date given by tar or by tarText is kept.
    tar = date.isNull() ? now.date() : date;
    // A typed time is rewritten too, so it is booked in the form Formats::timeText writes.
    saat = Formats::timeText(time);
    return TypedWhen::Ready;
}

QString nonNullText(const QString &text)
{
    // Only a null QString is replaced; an empty but non-null one passes as it is. Either way the
    // result is never null.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

TypedNumber typedAmount(const QString &text)
{
    // Also used for the refusal text and for the journal total in deleteCashEntry, so all three
    // read the typed text the same way.
    return TypedNumber::read(text, NumberKind::Amount);
}

// The checks run in this order: missing fields, amount, kind, customer, then date and time. The
// first failure is returned. `fields` is written back only once typedWhen succeeds, and `out` is
// written only when everything passes, so it must point at a movement by then.
CashEntryCheck prepareCashEntry(Database &db, CashEntryFields &fields, const QDateTime &now, CashMovement *out)
{
    // A field holding only spaces counts as empty. The default amount "0" is not empty and goes on
    // to the number checker.
    if (fields.kasa.trimmed().isEmpty() || fields.acari.trimmed().isEmpty() || fields.borc.trimmed().isEmpty())
        return CashEntryCheck::Missing;
    const TypedNumber amount = typedAmount(fields.borc);
    if (!amount)
        return CashEntryCheck::BadAmount;
    if (!fields.tahsilat && !fields.tediye)
        return CashEntryCheck::NoKind;
    // This database lookup runs before the date check. A name that no account carries reports
    // Missing, with the same words as an empty field.
    const std::optional<CustomerAccount> customer = findCustomer(db, fields.acari);
    if (!customer)
        return CashEntryCheck::Missing;
    switch (typedWhen(fields.tar, fields.tarText, fields.saat, now)) {
    case TypedWhen::BadDate:
        return CashEntryCheck::BadDate;
    case TypedWhen::BadTime:
        return CashEntryCheck::BadTime;
    case TypedWhen::Ready:
        break;
    }
    // When both radio flags are set, Tahsilat wins.
    out->kind = fields.tahsilat ? CashKind::Tahsilat : CashKind::Tediye;
    out->kasa = fields.kasa;
    out->customer = *customer;
    out->odemetipi = nonNullText(fields.odetip);
    out->tarih = fields.tar;
    out->saat = fields.saat;
    out->tutar = amount.value();
    out->detay = nonNullText(fields.detay);
    return CashEntryCheck::Ready;
}

std::optional<qint64> saveCashEntry(Database &db, const CashMovement &m, std::optional<qint64> replaces)
{
    Transaction tx(db);
    if (replaces) {
        // The listed row goes first: a second terminal changing or deleting
        // the same movement waits here on PostgreSQL and then finds it gone,
        // so the movement is never doubled nor brought back.
        Query book(db, QStringLiteral("DELETE FROM Q_kasa_detay WHERE KAYIT_NO = :k AND DOVIZ_ID IS NULL "
                                      "AND CARIHESAP_ID IS NULL"));
        // The filter skips handover rows, which carry DOVIZ_ID, so their keys are never taken. Any
        // count other than 1 returns before commit, and the ledger rows are left untouched.
        if (book.bind(QStringLiteral("k"), *replaces).exec().rowsAffected() != 1)
            return std::nullopt;
        removeLedgerRows(db, *replaces);
    }
    // A collection puts the amount in Alacak, a payment in Borc; both rows get the same pair.
    // Tahsilat of 150 gives Borc 0 and Alacak 150.
    const bool in = m.kind == CashKind::Tahsilat;
    const double borc = in ? 0.0 : m.tutar;
    const double alacak = in ? m.tutar : 0.0;
    // The statement ends with its block: SQLite commits nothing while a
    // RETURNING statement is still open.
    qint64 kayitNo = 0;
    {
        Query book(db, QStringLiteral("INSERT INTO Q_kasa_detay (HESADI, Saat, Tarih, Detay, Q_odemetipi, Borc, Alacak, AHESAP, "
                                      "AADI, AGRUP) VALUES (:kasa, :saat, :tarih, :detay, :odemetipi, :borc, :alacak, :hesno, "
                                      ":hesadi, :grup) RETURNING KAYIT_NO"));
        book.bind(QStringLiteral("kasa"), m.kasa)
            .bind(QStringLiteral("saat"), m.saat)
            .bind(QStringLiteral("tarih"), m.tarih)
            .bind(QStringLiteral("detay"), m.detay)
            .bind(QStringLiteral("odemetipi"), m.odemetipi)
            .bind(QStringLiteral("borc"), borc)
            .bind(QStringLiteral("alacak"), alacak)
            .bind(QStringLiteral("hesno"), m.customer.HESNO)
            .bind(QStringLiteral("hesadi"), m.customer.HESADI)
            .bind(QStringLiteral("grup"), m.customer.Grup)
            .exec()
            .next();
        // The new key becomes the ledger row's CARIHESAP_ID and the return value.
        kayitNo = book.key(QStringLiteral("KAYIT_NO"));
    }
    // The ledger row's Detay is built from the box and kind rather than m.detay: box "K1" with
    // Tediye gives "K1  Kasa Tediye".
    Query(db, QStringLiteral("INSERT INTO Q_Customer_details (CARIHESAP_ID, HESNO, HESADI, Grup, Saat, Tarih, Detay, "
                             "Q_odemetipi, Borc, Alacak) VALUES (:k, :hesno, :hesadi, :grup, :saat, :tarih, :detay, "
                             ":odemetipi, :borc, :alacak)"))
        .bind(QStringLiteral("k"), kayitNo)
        .bind(QStringLiteral("hesno"), m.customer.HESNO)
        .bind(QStringLiteral("hesadi"), m.customer.HESADI)
        .bind(QStringLiteral("grup"), m.customer.Grup)
        .bind(QStringLiteral("saat"), m.saat)
        .bind(QStringLiteral("tarih"), m.tarih)
        .bind(QStringLiteral("detay"), m.kasa + QStringLiteral("  Kasa ") + cashKindText(m.kind))
        .bind(QStringLiteral("odemetipi"), m.odemetipi)
        .bind(QStringLiteral("borc"), borc)
        .bind(QStringLiteral("alacak"), alacak)
        .exec();
    tx.commit();
    return kayitNo;
}

bool deleteCashEntry(Session &s, const CashEntryDeletion &d)
{
    Database &db = s.db();
    Transaction tx(db);
    Query book(db, QStringLiteral("DELETE FROM Q_kasa_detay WHERE KAYIT_NO = :k AND DOVIZ_ID IS NULL "
                                  "AND CARIHESAP_ID IS NULL"));
    if (book.bind(QStringLiteral("k"), d.kayitNo).exec().rowsAffected() != 1)
        return false;
    removeLedgerRows(db, d.kayitNo);
    Query(db, QStringLiteral("INSERT INTO Q_bugs (GUN, ZAMAN, sebep, username, total, URUN_ADI) "
                             "VALUES (:gun, :zaman, :sebep, :username, :total, :urun)"))
        .bind(QStringLiteral("gun"), d.tarih)
        .bind(QStringLiteral("zaman"), Formats::timeText(s.clock->time()))
        .bind(QStringLiteral("sebep"), d.kasa + QStringLiteral(" DAN Silindi"))
        .bind(QStringLiteral("username"), s.ctx.cash_ed)
        .bind(QStringLiteral("total"), typedAmount(d.tutar).value())
        .bind(QStringLiteral("urun"), d.cari + QStringLiteral("  ") + cashKindText(d.kind))
        .exec();
    tx.commit();
    return true;
}

} // namespace jux
