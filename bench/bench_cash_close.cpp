// The cash close ("Nakit") of a table of 1, 10 and 100 lines whose bill is
// printed, on SQLite and PostgreSQL, with the fiscal register answering at
// once and the closing ticket printed: statements per close and the median
// time of one close, hand-off, transaction, commit and ticket included.
#include "bench_closing.h"
#include "domain/table_load.h"
#include "mainscreen/cash_close.h"

#include <QCoreApplication>

using namespace jux;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    constexpr int kRuns = 21;
    const QString hall = QStringLiteral("SALON");
    std::printf("Cash close of a billed table (statements per close, median ms of %d closes)\n", kRuns);
    for (Engine e : bench::engines()) {
        for (int lines : {1, 10, 100}) {
            // One table more than the closes timed: the first close is counted.
            bench::BilledTables t(e, hall, kRuns + 1, lines);
            Database &db = t.db();
            bench::ClosingTerminal terminal(db, hall, t.fixture->dir());
            Session &s = terminal.s;
            int next = 0;
            bool failed = false;
            // The cashier has the table on the panel before pressing "Nakit".
            auto pick = [&] {
                s.ctx.masano = t.tables.at(next++);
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
