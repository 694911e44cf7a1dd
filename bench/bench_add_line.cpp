// Adding one order line (no options) to a table that already holds 1, 10
// and 100 lines, on SQLite and PostgreSQL: statements per add and the
// median time of one add, transaction and commit included.
#include "bench_support.h"
#include "core/devices/clock.h"
#include "core/session/session.h"
#include "orders/add_line.h"
#include "orders/price_lookup.h"
#include "support/scripted_prompts.h"

#include <QCoreApplication>

using namespace jux;

// Each engine from bench::engines() is measured with tables holding 1, 10 and 100 lines. Each
// engine and size gets its own fixture, so the lines added for one size do not carry into the
// next.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("Adding one order line (statements per add, median ms)\n");
    for (Engine e : bench::engines()) {
        for (int held : {1, 10, 100}) {
            auto f = bench::fixtureFor(e);
            test::ScriptedPrompts prompts;
            // The session reads a clock fixed at one moment, so no add depends on the wall clock.
            SetClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
            Session s;
            s.data = &f->db();
            s.prompts = &prompts;
            s.clock = &clock;
            s.ctx.pos_ed = QStringLiteral("SALON");
            s.ctx.masano = QStringLiteral("1");
            s.ctx.aktif_garson = QStringLiteral("Garson 1");
            s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");

            AddLineRequest r;
            r.grup = QStringLiteral("Izgaralar");
            r.urun = QStringLiteral("Adana Kebap");
            // What order entry's price lookup read when the product was chosen.
            const std::optional<PriceLookup> price =
                lookupPrice(f->db(), s.ctx.pos_ed, r.grup, r.urun, QStringLiteral("0"), s.ctx.lblpcadi);
            // The request carries the price and product just as the lookup above returned them.
            r.fiy = price->fiy;
            r.product = price->product;
            r.quantity = QStringLiteral("1");
            r.header = EntryHeaderValues{QStringLiteral("Garson 1"), QStringLiteral("Garson 1"), QStringLiteral("12:00:00")};
            // An empty options state, because the line is added with no options.
            OptionsState options;
            auto add = [&] {
                // A refused add is only reported. The loop goes on, so a refusal shows in the
                // output but does not stop the run.
                if (btnBtnEkleClick(s, r, options, {}).outcome != AddOutcome::Added)
                    std::printf("  add refused\n");
            };
            // The same add fills the table beforehand, so the measured add lands on a table
            // already holding `held` lines.
            for (int i = 0; i < held; ++i)
                add();
            const qint64 before = f->db().statementCount();
            add();
            // For example, a count of 40 before and 52 after gives 12 statements for this one add.
            const qint64 statements = f->db().statementCount() - before;
            // Each of the 51 timed runs is another add on the same table.
            const double ms = bench::medianMs(51, add);
            std::printf("  %-10s table of %3d lines: %lld statements, %.3f ms\n", bench::engineName(e), held,
                        static_cast<long long>(statements), ms);
        }
    }
    return 0;
}
