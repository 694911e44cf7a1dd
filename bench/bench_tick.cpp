// One tick of the main screen's timer with the dashboard on: terminal row,
// gauges, caption, messages and the map of a hall with 200 open tables.
#include "bench_support.h"
#include "core/session/session.h"
#include "mainscreen/anamenu_frm.h"
#include "support/scripted_prompts.h"

#include <QApplication>

using namespace jux;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("Main screen tick with the dashboard on, 200 open tables (statements, median ms)\n");
    for (Engine e : bench::engines()) {
        auto f = bench::fixtureFor(e);
        // fillHall occupies every other table, so 400 tables give the 200 open tables that the
        // heading names.
        bench::fillHall(f->db(), QStringLiteral("BENCH"), 400);
        // Sets yonetim on every row of Q_admin_c; this is what gives the tick the dashboard that
        // the heading names.
        Query(f->db(), QStringLiteral("UPDATE Q_admin_c SET yonetim = 1")).exec();
        SetClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
        test::ScriptedPrompts prompts;
        Session s;
        s.data = &f->db();
        s.clock = &clock;
        s.prompts = &prompts;
        s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
        s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
        Tanamenu_frm w(s);
        w.FormShow(QStringLiteral("BENCH"));
        w.resize(1280, 800);
        w.show();
        // One tick outside the timing is counted on its own. Its statement count is what gets
        // printed, separate from the timed runs.
        const qint64 before = f->db().statementCount();
        w.tmrTimer();
        const qint64 statements = f->db().statementCount() - before;
        // Each of the 21 timed runs also grabs the window, so the median includes painting what
        // the tick changed, not only its queries.
        const double ms = bench::medianMs(21, [&] {
            w.tmrTimer();
            (void)w.grab();
        });
        std::printf("  %-10s %lld statements, %.2f ms\n", bench::engineName(e), static_cast<long long>(statements), ms);
    }
    return 0;
}
