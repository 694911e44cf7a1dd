// The customer cards' two runs over every account: the monthly run
// ("Aylık Borçlandırma") and the balance recompute ("b.a.Güncelle"), over
// 100, 1,000 and 10,000 accounts with ten ledger rows each. For each: the
// statements it runs (the same few at any number of accounts) and the
// median time, on SQLite and PostgreSQL. The
// monthly run is measured as it runs the second time in a month (it
// removes the first run's rows, then writes its own).
#include "backoffice/customers/monthly_run.h"
#include "bench_support.h"
#include "core/session/session.h"
#include "domain/customer_balances.h"
#include "support/scripted_prompts.h"

#include <QCoreApplication>
#include <cstdio>

using namespace jux;

namespace {

// Accounts A00001..: half debited monthly, a quarter credited, a quarter
// without a direction; every tenth inactive. Ten ledger rows each over the
// year.
void fill(Database &db, int accounts)
{
    Transaction t(db);
    db.execute(QStringLiteral("CREATE TABLE bench_n (i INTEGER)"));
    db.execute(QStringLiteral("CREATE TABLE bench_month (m INTEGER, tarih TIMESTAMP)"));
    Query month(db, QStringLiteral("INSERT INTO bench_month (m, tarih) VALUES (:m, :t)"));
    for (int m = 0; m < 12; ++m)
        month.bind(QStringLiteral("m"), m).bind(QStringLiteral("t"), QDate(2026, m + 1, 15)).exec();
    db.execute(QStringLiteral("INSERT INTO bench_n (i) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < %1) SELECT i FROM n")
                   .arg(accounts * 10));
    db.execute(QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, aktif, maas, borclandirma) "
                              "SELECT 'A' || CAST(100000 + i AS VARCHAR(10)), 'Cari ' || CAST(i AS VARCHAR(10)), 'Firma', "
                              "CASE WHEN i % 10 = 0 THEN 0 ELSE 1 END, 100 + i % 50, "
                              "CASE i % 4 WHEN 0 THEN 'A' WHEN 1 THEN NULL ELSE 'B' END FROM bench_n WHERE i <= %1")
                   .arg(accounts));
    db.execute(QStringLiteral("INSERT INTO Q_Customer_details (HESNO, HESADI, Grup, Saat, Tarih, Detay, Q_odemetipi, "
                              "Borc, Alacak, Islem) SELECT 'A' || CAST(100000 + (i % %1) + 1 AS VARCHAR(10)), 'Cari', "
                              "'Firma', '12:00:00', d.tarih, 'Hareket', 'KREDI', i % 70, i % 30, 'Satış' "
                              "FROM bench_n JOIN bench_month d ON d.m = i % 12")
                   .arg(accounts));
    t.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("Customer cards: monthly run and balance recompute\n");
    for (Engine engine : bench::engines()) {
        for (int accounts : {100, 1000, 10000}) {
            auto f = bench::fixtureFor(engine);
            Database &db = f->db();
            fill(db, accounts);
            test::ScriptedPrompts prompts;
            SetClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
            Session s;
            s.data = &db;
            s.clock = &clock;
            s.prompts = &prompts;
            // The month's first run, untimed: the timed ones replace it.
            prompts.taskAnswers << MonthlyRun::kEvet;
            const qint64 before = db.statementCount();
            const MonthlyRun::Result first = MonthlyRun::aylikBorclandirma(s);
            const qint64 statements = db.statementCount() - before;
            const double run = bench::medianMs(
                5, [&] { prompts.taskAnswers << MonthlyRun::kEvet; }, [&] { MonthlyRun::aylikBorclandirma(s); });
            const double recompute = bench::medianMs(5, [&] { updateBalances(db); });
            std::printf("%-10s %6d accounts: monthly run %8.1f ms (%lld statements, %d rows written), "
                        "b.a.Güncelle %8.1f ms (1 statement)\n",
                        bench::engineName(engine), accounts, run, static_cast<long long>(statements), first.written,
                        recompute);
            std::fflush(stdout);
        }
    }
    return 0;
}
