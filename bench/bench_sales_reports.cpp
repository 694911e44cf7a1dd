// Every report of the reports window over a large restaurant
// (bench_ledgers.h), for one working day and for one month: the statements
// each runs (one per dataset, none per row) and the median time of its
// datasets plus the rendering into a document, on SQLite and PostgreSQL.
#include "backoffice/sales_reports.h"
#include "bench_ledgers.h"
#include "bench_support.h"
#include "core/report/report_render.h"
#include "support/session_fixture.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>

using namespace jux;

namespace {

struct Measure
{
    qint64 statements = 0;
    double medianMs = 0;
    int rows = 0;
};

Measure measure(Database &db, const SalesReport &report, const ReportRange &range)
{
    ReportTemplate t;
    QString error;
    if (!loadReportTemplate(test::SessionFixture::reportsDir(), report.templateName, &t, &error))
        qFatal("%s", qPrintable(error));
    Measure m;
    auto run = [&] {
        const ReportData data = salesReportData(db, report, range);
        QString html;
        if (!renderReportHtml(t, data, &html, &error))
            qFatal("%s", qPrintable(error));
        reportDocument(html);
        m.rows = 0;
        for (const ReportDataset &d : data.datasets())
            m.rows += d.rowCount();
    };
    const qint64 before = db.statementCount();
    run();
    m.statements = db.statementCount() - before;
    m.medianMs = bench::medianMs(3, run);
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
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
        std::printf("  %-34s %24s %24s\n", "", "one working day", "one month");
        for (const SalesReport &r : salesReports()) {
            const Measure d = measure(db, r, day);
            const Measure m = measure(db, r, month);
            std::printf("  %-34s %lld st. %6d rows %7.1f ms   %lld st. %6d rows %7.1f ms\n", qPrintable(r.caption),
                        d.statements, d.rows, d.medianMs, m.statements, m.rows, m.medianMs);
        }
    }
    return 0;
}
