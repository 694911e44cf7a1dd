// Starting a stock count of 1,000 and 10,000 items over 30,000 and 300,000
// stock movements: statements and median time of one start on SQLite and
// PostgreSQL. The start runs the same few statements whatever the number of
// items or movements: its rows are written by one INSERT ... SELECT.
#include "backoffice/stock/stock_count.h"
#include "bench_support.h"
#include "core/devices/clock.h"
#include "support/scripted_prompts.h"

#include <QCoreApplication>
#include <utility>

using namespace jux;

namespace {

void fill(Database &db, int items, int movements)
{
    db.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, AMBMIKTAR, URUN, STOK) "
                              "SELECT 'S' || i, 'Stok ' || i, 'Hammadde', 'Kg', 0, 1 FROM n")
                   .arg(items - 1));
    // Three departments; every movement receives 3, issues 1 and wastes a little.
    db.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO Q_Items_mov (StokKodu, department, Giren, Cikan, Zayi) "
                              "SELECT 'S' || (i % %2), CASE i % 3 WHEN 0 THEN 'MUTFAK' WHEN 1 THEN 'BAR' ELSE 'DEPO' END, "
                              "3, 1, 0.25 FROM n")
                   .arg(movements - 1)
                   .arg(items));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("Starting a stock count of one department (statements per start; median ms)\n");
    for (Engine e : bench::engines()) {
        for (const auto &[items, movements] : {std::pair{1000, 30000}, std::pair{10000, 300000}}) {
            auto f = bench::fixtureFor(e);
            fill(f->db(), items, movements);
            SetClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
            test::ScriptedPrompts prompts;
            Session s;
            s.data = &f->db();
            s.clock = &clock;
            s.prompts = &prompts;

            const qint64 before = f->db().statementCount();
            if (startCount(s, QStringLiteral("MUTFAK")) != CountStart::Started) {
                std::printf("  %s: the count did not start\n", bench::engineName(e));
                return 1;
            }
            const qint64 statements = f->db().statementCount() - before;
            const double ms = bench::medianMs(
                movements > 30000 ? 5 : 11, [&] { cancelCount(f->db(), QStringLiteral("MUTFAK")); },
                [&] { startCount(s, QStringLiteral("MUTFAK")); });
            std::printf("  %-10s %6d items, %7d movements: %lld statements, %.1f ms\n", bench::engineName(e), items,
                        movements, static_cast<long long>(statements), ms);
        }
    }
    return 0;
}
