// The datasets of the reports one by one over a large restaurant
// (bench_ledgers.h), without templates or pages: each sales report for one
// working day and for one month, and each dataset of the cashier report's
// "Ekran" for one working day and for the whole period, on SQLite and
// PostgreSQL. Shows which statement a slow report waits for.
#include "backoffice/cash_desk/cash_datasets.h"
#include "backoffice/cash_desk/cashier_report.h"
#include "backoffice/reports/sales_reports.h"
#include "bench_ledgers.h"
#include "bench_support.h"

#include <QCoreApplication>
#include <cstdio>

using namespace jux;

namespace {

using DatasetRead = CashDatasets::Statement (*)(const ReportRange &);

// Pairs the dataset's name, which is passed to readOne and printed, with the function that builds
// its statement for a given range.
struct EkranDataset
{
    const char *name;
    DatasetRead read;
};

// The cashier report's "Ekran" datasets, measured and printed one at a time in this order.
const EkranDataset kEkran[] = {
    {"sertutlar", &CashDatasets::serviceTotal},     {"kisi", &CashDatasets::coversAndTotals},
    {"kasa", &CashDatasets::perBoxAndType},         {"krediler", &CashDatasets::customerCredit},
    {"tah-ted", &CashDatasets::collectionsAndPayments}, {"masraf", &CashDatasets::expenses},
    {"urunler", &CashDatasets::productsSold},       {"iades", &CashDatasets::refunds},
    {"odenmezrapor", &CashDatasets::nonPayableLines}, {"indra", &CashDatasets::discountedBills},
    {"adsiptal2", &CashDatasets::billCancellations}, {"salonni", &CashDatasets::takingsPerHall},
};

// Adds up the rows of every dataset in the data; data with no datasets gives 0.
int rowsOf(const ReportData &data)
{
    int rows = 0;
    for (const ReportDataset &d : data.datasets())
        rows += d.rowCount();
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Line buffering prints each result line as soon as it is finished, even during long runs.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QDate first = bench::kFirstDay;
    // A working day runs from 07:00 to 05:59 the next morning, and the month covers days 30 to 60
    // with the same hours; the cashier day and the whole period use different ends, so results are
    // comparable only within a column.
    const ReportRange salesDay{first.addDays(50), QTime(7, 0), first.addDays(51), QTime(5, 59)};
    const ReportRange salesMonth{first.addDays(30), QTime(7, 0), first.addDays(60), QTime(5, 59)};
    const ReportRange cashDay{first.addDays(50), QTime(7, 0), first.addDays(51), QTime(5, 0)};
    const ReportRange period{first, QTime(0, 0), first.addDays(bench::kDays), QTime(23, 59)};
    std::printf("Report datasets over 100,000 bills, 300,000 stock movements, 100,000 ledger rows, 50,000 journal "
                "rows: median of 5 runs in ms, rows read in brackets\n");
    for (Engine e : bench::engines()) {
        auto fixture = bench::fixtureFor(e);
        Database &db = fixture->db();
        bench::fillLedgers(db);
        // When set, the variable names where the filled database is kept so its plans can be
        // inspected.
        if (qEnvironmentVariableIsSet("BENCH_KEEP_DB")) {
            // A copy to look at the plans with the engines' own tools.
            if (e == Engine::Sqlite) {
                // VACUUM INTO writes a copy of the SQLite database to the named file; the
                // measurements for this engine then go on as usual.
                Query(db, QStringLiteral("VACUUM INTO :f")).bind(QStringLiteral("f"), qEnvironmentVariable("BENCH_KEEP_DB")).exec();
            } else {
                std::printf("kept PostgreSQL database %s\n", qPrintable(fixture->target().database));
                // Releasing the pointer means the fixture's destructor never runs, so the database
                // printed above outlives the program; this engine's measurements are skipped.
                fixture.release();
                continue;
            }
        }
        std::printf("%s\n  %-34s %20s %20s\n", bench::engineName(e), "sales reports", "one working day", "one month");
        // Holds the largest monthly median across all sales reports.
        double slowest = 0;
        for (const SalesReport &r : salesReports()) {
            int dayRows = 0, monthRows = 0;
            // The row count is written inside the timed lambda, so the value printed comes from
            // the last run.
            const double d = bench::medianMs(5, [&] { dayRows = rowsOf(salesReportData(db, r, salesDay)); });
            const double m = bench::medianMs(5, [&] { monthRows = rowsOf(salesReportData(db, r, salesMonth)); });
            slowest = std::max(slowest, m);
            std::printf("  %-34s %9.1f (%7d) %9.1f (%7d)\n", qPrintable(r.caption), d, dayRows, m, monthRows);
        }
        std::printf("  %-34s %30.1f\n", "slowest month", slowest);
        std::printf("  %-34s %20s %20s\n", "cashier report Ekran", "one working day", "whole period");
        double dayTotal = 0, periodTotal = 0;
        for (const EkranDataset &x : kEkran) {
            int dayRows = 0, periodRows = 0;
            const QString name = QString::fromLatin1(x.name);
            // The statement is built for the same range that is passed to readOne, so each dataset
            // is read by itself with its own statement.
            const double d = bench::medianMs(5, [&] { dayRows = CashDatasets::readOne(db, cashDay, x.read(cashDay), name).rowCount(); });
            const double p = bench::medianMs(5, [&] { periodRows = CashDatasets::readOne(db, period, x.read(period), name).rowCount(); });
            dayTotal += d;
            periodTotal += p;
            std::printf("  %-34s %9.1f (%7d) %9.1f (%7d)\n", x.name, d, dayRows, p, periodRows);
        }
        // The sum of the separately timed datasets can be compared with the single ekranData call
        // below, which reads them all together for the whole period only.
        std::printf("  %-34s %9.1f %19.1f\n", "sum of the datasets", dayTotal, periodTotal);
        const double whole = bench::medianMs(5, [&] { CashierReport::ekranData(db, period); });
        std::printf("  %-34s %30.1f\n", "ekranData, whole period", whole);
    }
    return 0;
}
