/*
 * Validates and stores cash box collections and payments. prepareCashEntry checks the typed
 * fields, looks up the customer and normalizes the date and time into a CashMovement.
 * saveCashEntry writes the box row in Q_kasa_detay and a matching customer ledger row in
 * Q_Customer_details, linked by the new KAYIT_NO, in one transaction, and can replace an earlier
 * entry. deleteCashEntry removes both rows and logs the deletion in Q_bugs. The text helpers turn
 * check results and kinds into the Turkish messages and labels used in those rows.
 */
#include "backoffice/cash_entry.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/keypad/typed_date.h"
#include "core/session/session.h"
#include "core/text/formats.h"

namespace jux {

namespace {

// A time field showing only zeros counts as empty, so typedWhen takes the current time for it.
const QString kEmptyTime = QStringLiteral("00:00:00");

// A cash entry's ledger rows carry the box row's KAYIT_NO in CARIHESAP_ID, so this removes every
// ledger row linked to that entry.
void removeLedgerRows(Database &db, qint64 kayitNo)
{
    Query(db, QStringLiteral("DELETE FROM Q_Customer_details WHERE CARIHESAP_ID = :k"))
        .bind(QStringLiteral("k"), kayitNo)
        .exec();
}

} // namespace

QString cashKindText(CashKind kind)
{
    return kind == CashKind::Tahsilat ? QStringLiteral("Tahsilat") : QStringLiteral("Tediye");
}

QString cashEntryRefusalText(CashEntryCheck check)
{
    switch (check) {
    case CashEntryCheck::Ready:
        return {};
    case CashEntryCheck::Missing:
        return QStringLiteral("Gerekli Alanları Boş Bırakmayınız !!!");
    case CashEntryCheck::NoKind:
        return QStringLiteral("Tahsilat yada Tediye Seçilmedi");
    case CashEntryCheck::BadDate:
        return QStringLiteral("Girilen Tarih Geçersiz (gg.aa.yyyy)");
    case CashEntryCheck::BadTime:
        return QStringLiteral("Girilen Saat Geçersiz (ss:dd:nn)");
    }
    return {};
}

// Changes tar and saat in place, and only when both parse. An empty date keeps tar, or takes today
// when tar is null; an empty or all-zero time takes the current time. For example, empty tarText,
// a null tar and an empty saat at 14:05:09 give today's date and Formats::timeText of 14:05:09. On
// BadDate or BadTime neither argument is touched.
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
    if (!saat.trimmed().isEmpty() && saat.trimmed() != kEmptyTime) {
        const TypedDate t = TypedDate::readTime(saat);
        if (!t.ok())
            return TypedWhen::BadTime;
        time = t.time();
    }
    tar = date.isNull() ? now.date() : date;
    saat = Formats::timeText(time);
    return TypedWhen::Ready;
}

QString nonNullText(const QString &text)
{
    // A null QString becomes an empty, non-null one, so the detail and payment type columns get an
    // empty string rather than a null string.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

std::optional<double> typedAmount(const QString &text)
{
    // A comma is accepted as the decimal sign: "12,50" becomes "12.50" and parses to 12.5. Empty
    // or unparsable text gives no value.
    QString plain = text.trimmed();
    plain.replace(u',', u'.');
    double v = 0;
    if (plain.isEmpty() || !Formats::parseKeypadNumber(plain, &v))
        return std::nullopt;
    return v;
}

CashEntryCheck prepareCashEntry(Database &db, CashEntryFields &fields, const QDateTime &now, CashMovement *out)
{
    const std::optional<double> amount = typedAmount(fields.borc);
    // Box, customer and a readable amount are all required. Every one of these failures gives the
    // same Missing result.
    if (fields.kasa.trimmed().isEmpty() || fields.acari.trimmed().isEmpty() || !amount)
        return CashEntryCheck::Missing;
    if (!fields.tahsilat && !fields.tediye)
        return CashEntryCheck::NoKind;
    const std::optional<CustomerAccount> customer = findCustomer(db, fields.acari);
    // A customer name with no match also reports Missing.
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
    // When both kinds are ticked, collection wins.
    out->kind = fields.tahsilat ? CashKind::Tahsilat : CashKind::Tediye;
    out->kasa = fields.kasa;
    out->customer = *customer;
    out->odemetipi = nonNullText(fields.odetip);
    out->tarih = fields.tar;
    out->saat = fields.saat;
    out->tutar = *amount;
    out->detay = nonNullText(fields.detay);
    return CashEntryCheck::Ready;
}

qint64 saveCashEntry(Database &db, const CashMovement &m, std::optional<qint64> replaces)
{
    Transaction tx(db);
    // An edit deletes the old box row and its ledger rows first, inside the same transaction as
    // the new rows, so the replacement is committed as one step.
    if (replaces) {
        removeLedgerRows(db, *replaces);
        Query(db, QStringLiteral("DELETE FROM Q_kasa_detay WHERE KAYIT_NO = :k")).bind(QStringLiteral("k"), *replaces).exec();
    }
    const bool in = m.kind == CashKind::Tahsilat;
    // A collection puts the amount in Alacak and a payment puts it in Borc. For example, a
    // collection of 100 stores Borc 0 and Alacak 100, and the ledger row gets the same pair.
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
        // The new key links the ledger row below through CARIHESAP_ID.
        kayitNo = book.key(QStringLiteral("KAYIT_NO"));
    }
    // The ledger detail names the box and the kind. For example, box "Merkez" with a collection
    // gives "Merkez  Kasa Tahsilat".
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
    removeLedgerRows(db, d.kayitNo);
    Query book(db, QStringLiteral("DELETE FROM Q_kasa_detay WHERE KAYIT_NO = :k"));
    book.bind(QStringLiteral("k"), d.kayitNo).exec();
    // No box row deleted means the entry was already gone. The method returns false before writing
    // the log row and without committing.
    if (book.rowsAffected() <= 0)
        return false;
    // The log row holds the entry's date, the current time, the box, the cashier from the context,
    // the amount read back from its text (0 when it cannot be read), and the customer with the
    // kind.
    Query(db, QStringLiteral("INSERT INTO Q_bugs (GUN, ZAMAN, sebep, username, total, URUN_ADI) "
                             "VALUES (:gun, :zaman, :sebep, :username, :total, :urun)"))
        .bind(QStringLiteral("gun"), d.tarih)
        .bind(QStringLiteral("zaman"), Formats::timeText(s.clock->time()))
        .bind(QStringLiteral("sebep"), d.kasa + QStringLiteral(" DAN Silindi"))
        .bind(QStringLiteral("username"), s.ctx.cash_ed)
        .bind(QStringLiteral("total"), typedAmount(d.tutar).value_or(0.0))
        .bind(QStringLiteral("urun"), d.cari + QStringLiteral("  ") + cashKindText(d.kind))
        .exec();
    tx.commit();
    return true;
}

} // namespace jux
