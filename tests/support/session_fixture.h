#pragma once

#include "core/session/session.h"
#include "support/db_fixture.h"
#include "support/scripted_prompts.h"
#include "test_data_dir.h"

namespace jux::test {

// A session on a fresh database with a set clock (12.12.2026 12:00:00),
// scripted prompts, spool files in the fixture's temporary folder and the
// program's report templates.
class SessionFixture
{
public:
    explicit SessionFixture(const QString &dataSet = QStringLiteral("minimal"))
        : dbf(dataSet), clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0, 0)))
    {
        s.data = &dbf.db();
        s.clock = &clock;
        s.prompts = &prompts;
        s.devices.spoolDir = dbf.dir();
        s.devices.reportsDir = reportsDir();
    }

    // The program's report templates.
    static QString reportsDir() { return testDataDir() + QStringLiteral("/../reports"); }

    Database &db() { return dbf.db(); }

    DbFixture dbf;
    SetClock clock;
    ScriptedPrompts prompts;
    Session s;
};

} // namespace jux::test
