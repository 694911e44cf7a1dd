// Start to login keypad on the demo database: the application object, the
// till's windows, the connection and the login keypad shown; then every
// window opened once and closed (a back-office window is created at its
// first opening; a hidden window gives back its screen buffer), with the
// resident memory (RSS) at the keypad and after, and after the allocator
// has given its freed heap back (what is left is live or shared libraries).
#include "core/db/dialect.h"
#include "core/devices/clock.h"
#include "core/session/session.h"
#include "app/forms.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <malloc.h>

namespace {

// Resident memory of this process in MB (Linux).
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

} // namespace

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
                "(application object %.1f ms, windows, connection and keypad %.1f ms); RSS %.1f MB\n",
                appMs + windowsMs, appMs, windowsMs, residentMb());

    // Every window opened once at 1024x768 and closed again.
    QElapsedTimer opening;
    opening.start();
    QStringList names;
    for (QObject *o : forms.creationOrder())
        names << o->objectName();
    for (const char *name : {"fatura_frm", "harcama_frm", "cariislemdetay_frm", "kasagiris_frm", "reeel_frm",
                             "ayarlar_frm", "useredit_frm1", "bugs_frm", "costwaste_frm", "adisyondokum_frm",
                             "caritanim_frm", "bexo_frm", "kasaislem_frm", "kasiyerdevir_frm", "kasarapor_frm",
                             "kasagiris1_frm", "raporlar_frm", "urunler_frm", "clayar_frm", "merkez_frm",
                             "siparis_frm", "sayim_frm", "yazarkasa_frm"})
        names << QString::fromLatin1(name);
    int opened = 0;
    for (const QString &name : std::as_const(names)) {
        if (name == QLatin1String("login_frm") || name == QLatin1String("bexo_data_frm"))
            continue;
        QWidget *w = forms.window(name);
        if (!w)
            continue;
        w->resize(1024, 768);
        w->show();
        QApplication::processEvents();
        w->repaint();
        w->hide();
        QApplication::processEvents();
        if (qEnvironmentVariableIsSet("BENCH_EACH"))
            std::printf("  %-20s RSS %.1f MB\n", qPrintable(name), residentMb());
        ++opened;
    }
    QApplication::processEvents();
    std::printf("Every window opened once (%d windows): %.1f ms; RSS after %.1f MB\n", opened,
                opening.nsecsElapsed() / 1e6, residentMb());
    // What of it is heap freed but kept by the allocator rather than live.
    malloc_trim(0);
    std::printf("  RSS with freed heap given back to the system: %.1f MB\n", residentMb());
    return 0;
}
