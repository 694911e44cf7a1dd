// The bill ("Adisyon") in each of the nine layouts: statements and median
// time of one bill on SQLite and PostgreSQL, for a table of 5 and of 50
// lines, every line a product of its own. The bill is read once whatever
// its lines, so the statements must not grow with them. The sheet
// printers' pauses go through a set clock: counted, not slept.
#include "bench_support.h"
#include "core/devices/clock.h"
#include "core/session/session.h"
#include "mainscreen/bill_command.h"
#include "support/bill_data.h"
#include "support/printer_files.h"
#include "support/scripted_prompts.h"
#include "support/table_lines.h"

#include <QCoreApplication>

using namespace jux;

namespace {

constexpr int kRuns = 21;
const QString kHall = QStringLiteral("SALON");

struct Measure
{
    qint64 statements = 0;
    double ms = 0;
    int waits = 0;          // the printer's pauses in one bill
    qint64 waitedMs = 0;    // what they would have taken
    bool failed = false;
};

Measure timeLayout(Engine e, int which_prnt, int lines)
{
    std::unique_ptr<test::DbFixture> fixture = bench::fixtureFor(e);
    Database &db = fixture->db();
    test::setHallValue(db, QStringLiteral("which_prnt"), which_prnt);
    test::setHallValue(db, QStringLiteral("which_port"), test::printerFile(*fixture, QStringLiteral("adisyon.prn")));
    for (const char *flag : {"DVZ", "malifis", "cariadres"})
        test::setHallValue(db, QString::fromLatin1(flag), 1);
    QList<test::TestLine> order;
    for (int i = 1; i <= lines; ++i)
        order << test::TestLine{QStringLiteral("I00%1").arg(i % 2 + 1), QStringLiteral("Urun %1").arg(i), 1, 10.0 * i};
    const double sum = test::insertLines(db, kHall, QStringLiteral("1"), order, 0);
    test::BillHeader h;
    h.total = sum;
    h.subtotal = sum;
    test::setBillHeader(db, h);

    SetClock clock(QDateTime(QDate(2026, 12, 12), QTime(20, 0)));
    test::ScriptedPrompts prompts;
    Session s;
    s.data = &db;
    s.clock = &clock;
    s.prompts = &prompts;
    s.devices.spoolDir = fixture->dir();
    s.ctx.pos_ed = kHall;
    s.ctx.masano = QStringLiteral("1");
    s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
    s.ctx.cash_ed = QStringLiteral("Kasiyer 1");

    Measure m;
    auto bill = [&] {
        if (btnFisClick(s).outcome != BillOutcome::Printed)
            m.failed = true;
    };
    // The first bill numbers the table; the ones measured print it again.
    bill();
    const qint64 before = db.statementCount();
    const int waitsBefore = clock.waits();
    const qint64 waitedBefore = clock.waitedMs();
    bill();
    m.statements = db.statementCount() - before;
    m.waits = clock.waits() - waitsBefore;
    m.waitedMs = clock.waitedMs() - waitedBefore;
    m.ms = bench::medianMs(kRuns, bill);
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("The bill in each layout (statements and median ms of %d bills; the printer's pauses counted, "
                "not slept)\n",
                kRuns);
    for (Engine e : bench::engines()) {
        for (int which = 1; which <= 9; ++which) {
            for (int lines : {5, 50}) {
                const Measure m = timeLayout(e, which, lines);
                std::printf("  %-10s layout %d, %2d lines: %3lld statements, %7.3f ms", bench::engineName(e), which,
                            lines, static_cast<long long>(m.statements), m.ms);
                if (m.waits > 0)
                    std::printf(", %3d pauses (%.1f s not slept)", m.waits, m.waitedMs / 1000.0);
                std::printf("%s\n", m.failed ? "  (a bill was not printed)" : "");
            }
        }
    }
    return 0;
}
