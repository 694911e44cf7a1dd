// Start to login keypad on the demo database: the application object, every
// window, the connection and the login keypad shown.
#include "core/db/dialect.h"
#include "core/devices/clock.h"
#include "core/session/session.h"
#include "app/forms.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace jux;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QElapsedTimer total;
    total.start();
    QApplication app(argc, argv);
    const double appMs = total.nsecsElapsed() / 1e6;

    // The demo database, made beforehand as the demo command does.
    QTemporaryDir dir;
    {
        Database db;
        ConnectionTarget t;
        t.sqliteFile = dir.filePath(QStringLiteral("juxpos.db"));
        db.openCreating(t);
        Dialect::applySchema(db);
        Dialect::loadDataSet(db, QStringLiteral("demo"));
    }
    QFile ini(dir.filePath(QStringLiteral("ayar.INI")));
    ini.open(QIODevice::WriteOnly);
    ini.write("\njuxpos\n");
    ini.close();

    QElapsedTimer start;
    start.start();
    SystemClock clock;
    test::ScriptedPrompts prompts;
    Session session;
    session.clock = &clock;
    session.prompts = &prompts;
    Forms forms(session);
    forms.instanceLockFolder = dir.path();
    QString failure;
    if (!forms.create(dir.path(), &failure)) {
        std::printf("start failed: %s\n", qPrintable(failure));
        return 1;
    }
    forms.createLogin({}, QStringLiteral("DEMO-TERMINAL"));
    forms.login_frm->show();
    QApplication::processEvents();
    const double windowsMs = start.nsecsElapsed() / 1e6;
    std::printf("Start to login keypad on the demo database: %.1f ms "
                "(application object %.1f ms, windows, connection and keypad %.1f ms)\n",
                appMs + windowsMs, appMs, windowsMs);
    return 0;
}
