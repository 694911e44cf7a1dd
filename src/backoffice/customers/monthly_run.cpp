/*
 * Runs the monthly debit or credit of the customer ledger. It asks first, then, inside one
 * Transaction, deletes this year's rows carrying the month's name and writes the new rows for all
 * qualifying accounts in a single INSERT … SELECT. The commit is reached only after both
 * statements have run. Result reports whether the run went ahead and how many rows each statement
 * touched.
 */
#include "backoffice/customers/monthly_run.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/session/session.h"


namespace jux::MonthlyRun {

QString ayAdi(int month)
{
    static const QStringList names = {
        QStringLiteral("Ocak"),    QStringLiteral("Şubat"),  QStringLiteral("Mart"),   QStringLiteral("Nisan"),
        QStringLiteral("Mayıs"),   QStringLiteral("Haziran"), QStringLiteral("Temmuz"), QStringLiteral("Ağustos"),
        QStringLiteral("Eylül"),   QStringLiteral("Ekim"),   QStringLiteral("Kasım"),  QStringLiteral("Aralık")};
    // Month 2 maps to index 1, "Şubat". A month outside 1..12 gives an empty QString rather than
    // reading past the list.
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

TaskDialog question(const QString &month)
{
    TaskDialog d;
    d.title = month;
    d.icon = TaskDialog::Icon::Question;
    d.instruction = QStringLiteral("Aylık Borçlandırma işlemi aktif olan tüm Cari Kartlara\nuygulanacaktır\nEminmisiniz ?");
    d.buttons = {{QStringLiteral("Evet"), kEvet}, {QStringLiteral("Hayır"), kHayir}};
    // No is the default. Any result other than kEvet, this one included, makes aylikBorclandirma
    // return without touching the database.
    d.defaultResult = kHayir;
    return d;
}

Result aylikBorclandirma(Session &s)
{
    Result r;
    const QDate today = s.clock->today();
    const QString ay = ayAdi(today.month());
    // r is returned as built: ran false, removed and written zero, and no transaction opened.
    if (s.prompts->taskDialog(question(ay)) != kEvet)
        return r;

    Database &db = s.db();
    Transaction tx(db);
    // The range is half-open. For a run in March of year Y, it deletes rows with Islem "Mart"
    // dated from 1 January Y up to, but not including, 1 January Y+1.
    Query del(db, QStringLiteral("DELETE FROM Q_Customer_details WHERE Islem = :ay "
                                 "AND Tarih >= :yilbasi AND Tarih < :gelecekyil"));
    del.bind(QStringLiteral("ay"), ay)
        .bind(QStringLiteral("yilbasi"), QDate(today.year(), 1, 1))
        .bind(QStringLiteral("gelecekyil"), QDate(today.year() + 1, 1, 1))
        .exec();
    r.removed = del.rowsAffected();

    // One statement for every account, whatever their number: a terminal
    // on Wi-Fi pays a round trip per statement.
    const QString borc = QStringLiteral("a.borclandirma = 'B'");
    Query ins(db, QStringLiteral("INSERT INTO Q_Customer_details (HESNO, HESADI, Grup, Saat, Tarih, Detay, "
                                 "Q_odemetipi, Borc, Alacak, Islem) "
                                 "SELECT a.HESNO, a.HESADI, a.Grup, :saat, :tarih, "
                                 "       CASE WHEN %1 THEN :detayb ELSE :detaya END, "
                                 "       CASE WHEN %1 THEN :tipb ELSE :tipa END, "
                                 "       CASE WHEN %1 THEN a.maas ELSE 0 END, "
                                 "       CASE WHEN %1 THEN 0 ELSE a.maas END, :ay "
                                 "FROM Q_Customer a WHERE a.aktif = 1 AND a.borclandirma IN ('B', 'A') "
                                 "ORDER BY a.HESNO")
                             .arg(borc));
    // Every row gets the fixed time 12:00:00 and the run day as Tarih; Islem carries the month's
    // name, which the next run's DELETE matches on.
    ins.bind(QStringLiteral("saat"), QStringLiteral("12:00:00"))
        .bind(QStringLiteral("tarih"), today)
        .bind(QStringLiteral("detayb"), ay + QStringLiteral("..Borclandırma"))
        .bind(QStringLiteral("detaya"), ay + QStringLiteral("..Alacaklandırma"))
        .bind(QStringLiteral("tipb"), QStringLiteral("Borc"))
        .bind(QStringLiteral("tipa"), QStringLiteral("Alacak"))
        .bind(QStringLiteral("ay"), ay)
        .exec();
    r.written = ins.rowsAffected();
    // An exception from either statement leaves this line unreached, so nothing is committed.
    tx.commit();
    r.ran = true;
    return r;
}

} // namespace jux::MonthlyRun
