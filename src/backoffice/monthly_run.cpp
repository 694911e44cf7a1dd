/*
 * Runs the monthly debit or credit of the customer ledger. After a Yes, inside one Transaction, it
 * deletes this year's rows carrying the month's name, reads every active account into memory, and
 * then runs one INSERT per account whose borclandirma is "B" or "A". The commit comes last, after
 * every insert has run. Result counts the deleted rows and the inserts made.
 */
#include "backoffice/monthly_run.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/session/session.h"

#include <QList>

namespace jux::MonthlyRun {

QString ayAdi(int month)
{
    static const QStringList names = {
        QStringLiteral("Ocak"),    QStringLiteral("Şubat"),  QStringLiteral("Mart"),   QStringLiteral("Nisan"),
        QStringLiteral("Mayıs"),   QStringLiteral("Haziran"), QStringLiteral("Temmuz"), QStringLiteral("Ağustos"),
        QStringLiteral("Eylül"),   QStringLiteral("Ekim"),   QStringLiteral("Kasım"),  QStringLiteral("Aralık")};
    // Month 12 maps to index 11, "Aralık"; 0 or 13 gives an empty QString.
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

TaskDialog question(const QString &month)
{
    TaskDialog d;
    d.title = month;
    d.icon = TaskDialog::Icon::Question;
    d.instruction = QStringLiteral("Aylık Borçlandırma işlemi aktif olan tüm Cari Kartlara\nuygulanacaktır\nEminmisiniz ?");
    d.buttons = {{QStringLiteral("Evet"), kEvet}, {QStringLiteral("Hayır"), kHayir}};
    // With No as the default, only an explicit kEvet lets the run go ahead.
    d.defaultResult = kHayir;
    return d;
}

namespace {

// Holds one Q_Customer row, so that every account is read before the first insert runs.
struct Account
{
    QString HESNO, HESADI, Grup, borclandirma;
    double maas = 0;
};

} // namespace

Result aylikBorclandirma(Session &s)
{
    Result r;
    const QDate today = s.clock->today();
    const QString ay = ayAdi(today.month());
    // A refusal returns r with ran false and both counts zero; no transaction is opened.
    if (s.prompts->taskDialog(question(ay)) != kEvet)
        return r;

    Database &db = s.db();
    Transaction tx(db);
    // The year bounds are half-open: the same month's rows from earlier years are kept.
    Query del(db, QStringLiteral("DELETE FROM Q_Customer_details WHERE Islem = :ay "
                                 "AND Tarih >= :yilbasi AND Tarih < :gelecekyil"));
    del.bind(QStringLiteral("ay"), ay)
        .bind(QStringLiteral("yilbasi"), QDate(today.year(), 1, 1))
        .bind(QStringLiteral("gelecekyil"), QDate(today.year() + 1, 1, 1))
        .exec();
    r.removed = del.rowsAffected();

    // All rows are collected first, so no read cursor is still open while the inserts write to the
    // same database.
    QList<Account> accounts;
    Query read(db, QStringLiteral("SELECT HESNO, HESADI, Grup, maas, borclandirma FROM Q_Customer "
                                  "WHERE aktif = 1 ORDER BY HESNO"));
    read.exec();
    while (read.next())
        accounts.append({read.text(QStringLiteral("HESNO")), read.text(QStringLiteral("HESADI")),
                         read.text(QStringLiteral("Grup")), read.text(QStringLiteral("borclandirma")),
                         read.num(QStringLiteral("maas"))});

    for (const Account &a : accounts) {
        // The comparison is exact and case-sensitive: "b", "B " or an empty value gets no row.
        const bool borc = a.borclandirma == QLatin1String("B");
        if (!borc && a.borclandirma != QLatin1String("A"))
            continue;
        // One statement per account: N qualifying accounts take N round trips, all inside the one
        // transaction.
        Query(db, QStringLiteral("INSERT INTO Q_Customer_details (HESNO, HESADI, Grup, Saat, Tarih, Detay, "
                                 "Q_odemetipi, Borc, Alacak, Islem) VALUES (:M1, :M2, :M3, :M4, :M5, :M6, :M7, :M8, "
                                 ":M9, :M10)"))
            .bind(QStringLiteral("M1"), a.HESNO)
            .bind(QStringLiteral("M2"), a.HESADI)
            .bind(QStringLiteral("M3"), a.Grup)
            .bind(QStringLiteral("M4"), QStringLiteral("12:00:00"))
            .bind(QStringLiteral("M5"), today)
            .bind(QStringLiteral("M6"), ay + (borc ? QStringLiteral("..Borclandırma") : QStringLiteral("..Alacaklandırma")))
            .bind(QStringLiteral("M7"), borc ? QStringLiteral("Borc") : QStringLiteral("Alacak"))
            .bind(QStringLiteral("M8"), borc ? a.maas : 0.0)
            .bind(QStringLiteral("M9"), borc ? 0.0 : a.maas)
            .bind(QStringLiteral("M10"), ay)
            .exec();
        // This counts the inserts that ran, not the driver's rowsAffected.
        ++r.written;
    }
    // An exception from any statement above leaves this line unreached, so nothing is committed.
    tx.commit();
    r.ran = true;
    return r;
}

} // namespace jux::MonthlyRun
