#pragma once

#include "core/devices/clock.h"
#include "core/session/session.h"
#include "startup/forms.h"
#include "startup/windowed_prompts.h"
#include "support/db_fixture.h"

#include <QFile>
#include <QtTest>

namespace jux::test {

// The program's windows on a test database, as the start routine creates
// them: the start-up file names the fixture's database, every window
// exists, prompts are the real dialogs and the login has happened for
// `terminal` and `cashier`. Call start() once; it fails the test when the
// windows cannot be created.
struct WindowedStart
{
    DbFixture &db;
    SetClock clock{QDateTime(QDate(2026, 12, 12), QTime(12, 0, 0))};
    WindowedPrompts prompts;
    Session session;
    Forms forms{session};

    explicit WindowedStart(DbFixture &fixture) : db(fixture) {}

    void start(const QString &terminal, const QString &cashier)
    {
        QFile ini(db.path(QStringLiteral("ayar.INI")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        const ConnectionTarget &t = db.target();
        ini.write(db.engine() == Engine::Sqlite
                      ? QByteArray("\ntest\n")
                      : QStringLiteral("%1:%2\n%3\n").arg(t.host).arg(t.port).arg(t.database).toUtf8());
        ini.close();
        session.clock = &clock;
        session.prompts = &prompts;
        session.devices.spoolDir = db.dir();
        prompts.setForms(&forms);
        forms.instanceLockFolder = db.dir();
        QString failure;
        QVERIFY2(forms.create(db.dir(), &failure), qPrintable(failure));
        forms.createLogin({}, terminal);
        session.ctx.cash_ed = cashier;
        session.ctx.lblpcadi = terminal;
    }
};

} // namespace jux::test
