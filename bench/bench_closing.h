#pragma once

// What the benchmarks of the closes share: billed tables and a terminal
// whose fiscal register answers at once.

#include "bench_support.h"
#include "core/session/session.h"
#include "domain/bill_close.h"
#include "domain/table_load.h"
#include "support/bill_data.h"
#include "support/fiscal_clock.h"
#include "support/open_tables.h"
#include "support/scripted_prompts.h"

#include <QFile>
#include <functional>
#include <memory>

namespace jux::bench {

// A fresh database on engine `e` with a fiscal register, the hall's bill
// printer a file and its closing ticket asked for, and `count` tables
// "B0", "B1", ... of `lines` lines each, their bills printed.
struct BilledTables
{
    BilledTables(Engine e, const QString &hall, int count, int lines) : fixture(fixtureFor(e))
    {
        Database &db = fixture->db();
        test::configureRegister(db);
        // The bill printer and the official-bill printer (closing footer) are files.
        for (const char *printer : {"which_port", "which_portad"}) {
            const QString path = fixture->path(QString::fromLatin1(printer) + QStringLiteral(".prn"));
            QFile(path).open(QIODevice::WriteOnly);
            test::setHallValue(db, QString::fromLatin1(printer), path);
        }
        test::setHallValue(db, QStringLiteral("hesapkapanis"), 1);
        for (int i = 0; i < count; ++i) {
            tables << QStringLiteral("B%1").arg(i);
            payable << test::occupyTable(db, hall, tables.last(), lines);
            test::billTable(db, hall, tables.last());
        }
    }

    Database &db() { return fixture->db(); }

    std::unique_ptr<test::DbFixture> fixture;
    QStringList tables;
    QList<double> payable;   // each table's payable total
};

// A cashier's terminal on `db`, in `hall`, its register answering at once.
struct ClosingTerminal
{
    ClosingTerminal(Database &db, const QString &hall, const QString &spoolDir)
        : clock(QDateTime(QDate(2026, 12, 12), QTime(20, 0)), db)
    {
        s.data = &db;
        s.prompts = &prompts;
        s.clock = &clock;
        s.devices.spoolDir = spoolDir;
        s.ctx.pos_ed = hall;
        s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
        s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
    }

    test::ScriptedPrompts prompts;
    test::FiscalRegisterClock clock;
    Session s;
};

// Times one way of closing a billed table: tables of 1, 10 and 100 lines
// whose bill is printed, on SQLite and PostgreSQL, the register answering at
// once and the hall's closing documents printed to files. Prints the
// statements of one close and the median time of one close, hand-off,
// transaction, commit and documents included.
inline void timeCloses(const char *what, const std::function<CloseResult(Session &)> &closeTable)
{
    constexpr int kRuns = 21;
    const QString hall = QStringLiteral("SALON");
    std::printf("%s of a billed table (statements per close, median ms of %d closes)\n", what, kRuns);
    for (Engine e : engines()) {
        for (int lines : {1, 10, 100}) {
            // One table more than the closes timed: the first close is counted.
            BilledTables t(e, hall, kRuns + 1, lines);
            Database &db = t.db();
            ClosingTerminal terminal(db, hall, t.fixture->dir());
            Session &s = terminal.s;
            int next = 0;
            bool failed = false;
            // The cashier has the table on the panel before closing it.
            auto pick = [&] {
                s.ctx.masano = t.tables.at(next++);
                masa_yenile(s);
            };
            auto close = [&] {
                if (closeTable(s).outcome != CloseOutcome::Closed)
                    failed = true;
            };
            pick();
            const qint64 before = db.statementCount();
            close();
            const qint64 statements = db.statementCount() - before;
            const double ms = medianMs(kRuns, pick, close);
            std::printf("  %-10s table of %3d lines: %lld statements, %.3f ms%s\n", engineName(e), lines,
                        static_cast<long long>(statements), ms, failed ? "  (a close was refused)" : "");
        }
    }
}

} // namespace jux::bench
