#pragma once

// Timing one way of closing a billed table: tables of 1, 10 and 100 lines
// whose bill is printed, on SQLite and PostgreSQL, with the fiscal register
// answering at once and the hall's closing documents printed to files.
// Prints the statements of one close and the median time of one close,
// hand-off, transaction, commit and documents included.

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

namespace jux::bench {

inline void timeCloses(const char *what, const std::function<CloseResult(Session &)> &closeTable)
{
    constexpr int kRuns = 21;
    const QString hall = QStringLiteral("SALON");
    std::printf("%s of a billed table (statements per close, median ms of %d closes)\n", what, kRuns);
    for (Engine e : engines()) {
        for (int lines : {1, 10, 100}) {
            auto f = fixtureFor(e);
            Database &db = f->db();
            test::configureRegister(db);
            for (const char *printer : {"which_port", "which_portad"}) {
                const QString path = f->path(QString::fromLatin1(printer) + QStringLiteral(".prn"));
                QFile(path).open(QIODevice::WriteOnly);
                test::setHallValue(db, QString::fromLatin1(printer), path);
            }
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
            // The cashier has the table on the panel before closing it.
            auto pick = [&] {
                s.ctx.masano = tables.at(next++);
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
