// Every report of the reports window over a large restaurant
// (bench_ledgers.h), for one working day and for one month: the statements
// each runs (one per dataset, none per row), the median time of its
// datasets plus the rendering into a document until the preview's first
// page is drawn, and the time until every page is laid out (the whole
// preview), on SQLite and PostgreSQL.
#include "backoffice/reports/sales_reports.h"
#include "bench_ledgers.h"
#include "bench_report_measure.h"
#include "bench_support.h"

#include <QGuiApplication>
#include <cstdio>

using namespace jux;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each report as it is measured
    std::printf("Sales reports over 100,000 bills, 300,000 stock movements, 100,000 ledger rows, 50,000 journal rows\n");
    const QDate first = bench::kFirstDay;
    const ReportRange day{first.addDays(50), QTime(7, 0), first.addDays(51), QTime(5, 59)};
    const ReportRange month{first.addDays(30), QTime(7, 0), first.addDays(60), QTime(5, 59)};
    for (Engine e : bench::engines()) {
        auto fixture = bench::fixtureFor(e);
        Database &db = fixture->db();
        QElapsedTimer filling;
        filling.start();
        bench::fillLedgers(db);
        std::printf("%s (filled in %.1f s)\n", bench::engineName(e), filling.elapsed() / 1000.0);
        std::printf("  %-34s %36s %36s\n", "", "one working day", "one month");
        for (const SalesReport &r : salesReports()) {
            auto datasets = [&r](Database &d, const ReportRange &range) { return salesReportData(d, r, range); };
            const bench::ReportMeasure d = bench::measureReport(db, r.templateName, datasets, day, 3);
            const bench::ReportMeasure m = bench::measureReport(db, r.templateName, datasets, month, 3);
            std::printf("  %-34s %lld st. %7.1f / %7.1f ms (%7.1f) %5d p.%s  %lld st. %7.1f / %7.1f ms (%7.1f) %5d p.%s\n",
                        qPrintable(r.caption), d.statements, d.medianMs, d.wholeMs, d.datasetsMs, d.pages,
                        d.planned ? "*" : " ", m.statements, m.medianMs, m.wholeMs, m.datasetsMs, m.pages,
                        m.planned ? "*" : " ");
        }
        std::printf("  (first page: median of datasets, template, document and its first page drawn / whole preview: "
                    "the page count known and the last page drawn; in brackets the datasets alone; then the "
                    "pages, * when planned from the data)\n");
    }
    return 0;
}
