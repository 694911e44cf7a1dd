// The cash close ("Nakit") of a table of 1, 10 and 100 lines whose bill is
// printed, on SQLite and PostgreSQL, with the fiscal register answering at
// once and the closing ticket printed: statements per close and the median
// time of one close, hand-off, transaction, commit and ticket included.
#include "bench_support.h"
#include "core/session/session.h"
#include "domain/table_load.h"
#include "mainscreen/cash_close.h"
#include "support/bill_data.h"
#include "support/fiscal_clock.h"
#include "support/open_tables.h"
#include "support/scripted_prompts.h"

#include <QCoreApplication>
#include <QFile>

using namespace jux;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    constexpr int kRuns = 21;
    const QString hall = QStringLiteral("SALON");
    std::printf("Cash close of a billed table (statements per close, median ms of %d closes)\n", kRuns);
    for (Engine e : bench::engines()) {
        for (int lines : {1, 10, 100}) {
            auto f = bench::fixtureFor(e);
            Database &db = f->db();
            test::configureRegister(db);
            const QString printer = f->path(QStringLiteral("adisyon.prn"));
            QFile(printer).open(QIODevice::WriteOnly);
            test::setHallValue(db, QStringLiteral("which_port"), printer);
            test::setHallValue(db, QStringLiteral("hesapkapanis"), 1);
            // One table more than the closes timed: the first close is counted.
            QStringList tables;
            for (int i = 0; i <= kRuns; ++i) {
                tables << QStringLiteral("B%1").arg(i);
                test::occupyTable(db, hall, tables.last(), lines);
                test::billTable(db, hall, tables.last());
            }

            test::ScriptedPrompts prompts;
            test::FiscalRegisterClock clock(QDateTime(QDate(2026, 12, 12), QTime(20, 0)), db);
            Session s;
            s.data = &db;
            s.prompts = &prompts;
            s.clock = &clock;
            s.devices.spoolDir = f->dir();
            s.ctx.pos_ed = hall;
            s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
            s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
            int next = 0;
            bool failed = false;
            // The cashier has the table on the panel before pressing "Nakit".
            auto pick = [&] {
                s.ctx.masano = tables.at(next++);
                masa_yenile(s);
            };
            auto close = [&] {
                if (btn1Click(s, QStringLiteral("NAKIT")).outcome != CloseOutcome::Closed)
                    failed = true;
            };
            pick();
            const qint64 before = db.statementCount();
            close();
            const qint64 statements = db.statementCount() - before;
            const double ms = bench::medianMs(kRuns, pick, close);
            std::printf("  %-10s table of %3d lines: %lld statements, %.3f ms%s\n", bench::engineName(e), lines,
                        static_cast<long long>(statements), ms, failed ? "  (a close was refused)" : "");
        }
    }
    return 0;
}
