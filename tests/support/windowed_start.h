#pragma once

#include "core/devices/clock.h"
#include "core/session/session.h"
#include "mainscreen/anamenu_frm.h"
#include "app/forms.h"
#include "app/windowed_prompts.h"
#include "support/db_fixture.h"

#include <QFile>
#include <QtTest>
#include "test_data_dir.h"

namespace jux::test {

// The program's windows on a test database, as the start routine creates
// them: the start-up file names the fixture's database, every window
// exists, prompts are the real dialogs and the login has happened for
// `terminal` and `cashier`. Call start() once; it fails the test when the
// windows cannot be created. The session runs on the set clock, or on
// `time` when one is given.
struct WindowedStart
{
    DbFixture &db;
    SetClock clock{QDateTime(QDate(2026, 12, 12), QTime(12, 0, 0))};
    WindowedPrompts prompts;
    Session session;
    Forms forms{session};

    explicit WindowedStart(DbFixture &fixture, Clock *time = nullptr) : db(fixture), m_time(time ? time : &clock) {}

    void start(const QString &terminal, const QString &cashier)
    {
        QFile ini(db.path(QStringLiteral("ayar.INI")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        const ConnectionTarget &t = db.target();
        ini.write(db.engine() == Engine::Sqlite
                      ? QByteArray("\ntest\n")
                      : QStringLiteral("%1:%2\n%3\n").arg(t.host).arg(t.port).arg(t.database).toUtf8());
        ini.close();
        session.clock = m_time;
        session.prompts = &prompts;
        session.devices.spoolDir = db.dir();
        session.devices.reportsDir = testDataDir() + QStringLiteral("/../reports");
        prompts.setForms(&forms);
        forms.instanceLockFolder = db.dir();
        QString failure;
        QVERIFY2(forms.create(db.dir(), &failure), qPrintable(failure));
        forms.createLogin({}, terminal);
        session.ctx.cash_ed = cashier;
        session.ctx.lblpcadi = terminal;
    }

    // The main screen on `hall`, shown at `size`.
    Tanamenu_frm *showMain(const QString &hall, const QSize &size = QSize(1280, 800))
    {
        Tanamenu_frm *main = forms.anamenu_frm.get();
        main->FormShow(hall);
        main->resize(size);
        main->show();
        return main;
    }

private:
    Clock *m_time;
};

} // namespace jux::test
