#pragma once

#include "core/session/session.h"
#include "support/db_fixture.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QStringList>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace jux::test {

// Several terminals working on one database at the same moment: each runs
// `work` on a thread of its own with its own connection, scripted prompts,
// set clock and terminal identifier ("TERMINAL-<i>"); all start together.
// `clockFor` gives a terminal another clock on its connection (one under
// which a fiscal register answers); by default a plain set clock.
// Returns the failures (a connection that did not open, an exception),
// empty when every terminal finished.
struct TerminalRun
{
    QStringList errors;
    QList<ScriptedPrompts> prompts;   // what each terminal was told
};

inline TerminalRun runTerminals(const DbFixture &dbf, int count,
                                const std::function<void(Session &, int)> &work,
                                const std::function<std::unique_ptr<SetClock>(Database &)> &clockFor = {})
{
    TerminalRun run;
    run.prompts.resize(count);
    std::mutex lock;
    std::latch start(count);
    for (int i = 0; i < count; ++i)
        QDir().mkpath(dbf.path(QStringLiteral("spool%1").arg(i)));
    std::vector<std::thread> terminals;
    for (int i = 0; i < count; ++i) {
        terminals.emplace_back([&, i] {
            Database db;
            const bool opened = db.open(dbf.target());
            const std::unique_ptr<SetClock> clock =
                clockFor ? clockFor(db) : std::make_unique<SetClock>(QDateTime(QDate(2026, 12, 12), QTime(12, 0, 0)));
            Session s;
            s.data = &db;
            s.clock = clock.get();
            s.prompts = &run.prompts[i];
            s.devices.spoolDir = dbf.path(QStringLiteral("spool%1").arg(i));
            s.ctx.lblpcadi = QStringLiteral("TERMINAL-%1").arg(i);
            start.arrive_and_wait();
            try {
                if (!opened)
                    throw std::runtime_error(db.lastError().toStdString());
                work(s, i);
            } catch (const std::exception &e) {
                std::lock_guard<std::mutex> g(lock);
                run.errors << QStringLiteral("terminal %1: %2").arg(i).arg(QString::fromStdString(e.what()));
            }
        });
    }
    for (std::thread &t : terminals)
        t.join();
    return run;
}

} // namespace jux::test
