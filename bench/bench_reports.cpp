// The cashier report's full day report ("Ekran") and the cash reports'
// "Kasalar Raporu" over a large restaurant (bench_ledgers.h). For one working day
// and for the whole period: the statements and the median time of the
// datasets plus the rendering into a document, on SQLite and PostgreSQL;
// and the statements the day-end ticket reads, which stay fixed.
#include "backoffice/cash_desk/cash_reports.h"
#include "backoffice/cash_desk/cashier_report.h"
#include "backoffice/cash_desk/cashier_ticket.h"
#include "bench_ledgers.h"
#include "bench_report_measure.h"
#include "bench_support.h"
#include "core/session/session.h"
#include "support/scripted_prompts.h"
#include "support/session_fixture.h"

#include <QGuiApplication>
#include <cstdio>

using namespace jux;
using jux::bench::kDays;
using jux::bench::kFirstDay;

int main(int argc, char **argv)
{
    // The offscreen platform is set only when no platform is already chosen, so a caller's
    // QT_QPA_PLATFORM is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::printf("Reports over 100,000 bills, 100,000 cash-book rows, 300,000 stock movements, 50,000 journal rows\n");
    // The working day runs from 07:00 to 05:00 the next morning; the whole period runs from
    // midnight of the first day to 23:59 of the last.
    const ReportRange day{kFirstDay.addDays(50), QTime(7, 0), kFirstDay.addDays(51), QTime(5, 0)};
    const ReportRange period{kFirstDay, QTime(0, 0), kFirstDay.addDays(kDays), QTime(23, 59)};
    for (Engine e : bench::engines()) {
        auto fixture = bench::fixtureFor(e);
        Database &db = fixture->db();
        QElapsedTimer filling;
        filling.start();
        // The fill is timed separately and reported in seconds, so it stays out of the report
        // figures.
        bench::fillLedgers(db);
        std::printf("%s (filled in %.1f s)\n", bench::engineName(e), filling.elapsed() / 1000.0);
        // The clock is set ten minutes after the working day's range ends, on the morning of day
        // 51; the session exists only for readCashierTicketData.
        SetClock clock(QDateTime(kFirstDay.addDays(51), QTime(5, 10)));
        test::ScriptedPrompts prompts;
        Session s;
        s.data = &db;
        s.clock = &clock;
        s.prompts = &prompts;
        s.ctx.pos_ed = QStringLiteral("SALON");
        for (const auto &[label, range] : {std::pair{"one working day", day}, std::pair{"whole period", period}}) {
            // Uses measureReport's default of 5 runs; Kasalar's template and datasets come from
            // its cash report kind.
            const bench::ReportMeasure ekran = bench::measureReport(db, CashierReport::kEkranTemplate, &CashierReport::ekranData, range);
            const bench::ReportMeasure kasalar =
                bench::measureReport(db, cashReportKind(CashReport::Kasalar).templateName,
                        [](Database &d, const ReportRange &r) { return cashReportData(d, CashReport::Kasalar, r); }, range);
            // The ticket's reads are only counted, not timed.
            const qint64 before = db.statementCount();
            readCashierTicketData(s, range);
            const qint64 ticket = db.statementCount() - before;
            // The two empty strings fill the %-16s label column of the second and third lines, so
            // they line up under the range label on the first.
            std::printf("  %-16s Ekran: %lld statements, first page %7.1f ms, whole preview %7.1f ms (datasets %7.1f ms, "
                        "%d pages%s)\n"
                        "  %-16s Kasalar Raporu: %lld statements, first page %7.1f ms, whole preview %7.1f ms "
                        "(datasets %7.1f ms, %d pages%s)\n"
                        "  %-16s day-end ticket reads: %lld statements\n",
                        label, ekran.statements, ekran.medianMs, ekran.wholeMs, ekran.datasetsMs, ekran.pages,
                        ekran.planned ? ", planned" : "", "", kasalar.statements, kasalar.medianMs, kasalar.wholeMs,
                        kasalar.datasetsMs, kasalar.pages, kasalar.planned ? ", planned" : "", "", ticket);
        }
    }
    return 0;
}
