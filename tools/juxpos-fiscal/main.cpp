// juxpos-fiscal: a fiscal register simulator. It connects to the database
// the way the program does (the start-up file "ayar.INI" of its working
// folder) and answers every receipt the program hands to the register, as a
// register driver would: it prints it (sets onay) or, when told to fail,
// writes an error text such as "KAGIT YOK" into hatakodu.
//
//   juxpos-fiscal [--dir DIR] [--error TEXT] [--interval MS] [--once] [--watch-pid PID]
//
// Without --error the variable JUXPOS_FISCAL_ERROR gives the error text; an
// empty one prints every receipt.

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/text/formats.h"
#include "juxpos-fiscal/fiscal_driver.h"
#include "startup/startup_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <QThread>

#include <cerrno>
#include <csignal>

using namespace jux;

namespace {

// Each stream is created once and then reused for the whole run, so every write and flush goes
// through the same buffered object.
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

// Settings filled by parse; a field keeps its default when its flag is absent, and a watchPid of 0
// means no process is watched.
struct Options
{
    QString dir;
    QString hatakodu;
    int intervalMs = 200;
    bool once = false;
    qint64 watchPid = 0;
};

// Fills o from the command line and returns false with a message in problem on the first bad
// value. When help is asked for, it prints the help text and ends the process with status 0.
bool parse(const QCoreApplication &app, Options *o, QString *problem)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Fiscal register simulator: answers the receipts JuxPOS hands to the register.\n"
        "It reads the start-up file ayar.INI of its working folder, as the program does."));
    p.addHelpOption();
    const QCommandLineOption dir(QStringLiteral("dir"), QStringLiteral("Working folder with ayar.INI (default: the current one)."),
                                 QStringLiteral("DIR"));
    const QCommandLineOption error(QStringLiteral("error"),
                                   QStringLiteral("Refuse every receipt with this error text (default: the variable %1; "
                                                  "empty prints every receipt).").arg(QLatin1String(fiscal::kErrorVariable)),
                                   QStringLiteral("TEXT"));
    const QCommandLineOption interval(QStringLiteral("interval"), QStringLiteral("Milliseconds between two looks (default 200)."),
                                      QStringLiteral("MS"), QStringLiteral("200"));
    const QCommandLineOption once(QStringLiteral("once"), QStringLiteral("Answer what waits now, then end."));
    const QCommandLineOption watch(QStringLiteral("watch-pid"), QStringLiteral("End when the process PID has ended."),
                                   QStringLiteral("PID"));
    p.addOptions({dir, error, interval, once, watch});
    if (!p.parse(app.arguments())) {
        *problem = p.errorText();
        return false;
    }
    // Unlike process, parse does not act on the help option by itself, so the help text is printed
    // and the process ended here.
    if (p.isSet(QStringLiteral("help"))) {
        out() << p.helpText();
        out().flush();
        ::exit(0);
    }
    o->dir = p.isSet(dir) ? p.value(dir) : QDir::currentPath();
    // A given --error wins even when its text is empty, so --error "" prints every receipt even if
    // JUXPOS_FISCAL_ERROR is set.
    o->hatakodu = p.isSet(error) ? p.value(error) : qEnvironmentVariable(fiscal::kErrorVariable);
    bool ok = false;
    // The interval always has a value because of its default of "200"; a value such as "abc" or
    // "0" is refused here.
    o->intervalMs = p.value(interval).toInt(&ok);
    if (!ok || o->intervalMs < 1) {
        *problem = QStringLiteral("--interval needs a number of milliseconds above 0");
        return false;
    }
    o->once = p.isSet(once);
    if (p.isSet(watch)) {
        // The same ok is reused; a value such as "-5" or "x" is refused.
        o->watchPid = p.value(watch).toLongLong(&ok);
        if (!ok || o->watchPid <= 0) {
            *problem = QStringLiteral("--watch-pid needs a process id");
            return false;
        }
    }
    return true;
}

// Signal 0 sends nothing and only checks the process. Success counts as alive, and so does EPERM,
// which means the process exists but may not be signalled; any other error counts as ended.
bool processAlive(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Prints one line per receipt this pass answered, for example "receipt 42 (3 rows, total …):
// printed". The refusal shows the full hatakodu, while answerPending stores at most its first 100
// characters.
void report(const QList<fiscal::AnsweredReceipt> &answered, const QString &hatakodu)
{
    for (const fiscal::AnsweredReceipt &r : answered) {
        out() << "receipt " << r.adsno << " (" << r.rows << " rows, total " << Formats::money(r.fistutar) << "): ";
        if (r.printed)
            out() << "printed";
        else
            out() << "refused: " << hatakodu;
        out() << Qt::endl;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("juxpos-fiscal"));
    Options o;
    QString problem;
    // Exit status 2 marks a command-line error. Status 1 marks a start-up file or connection
    // failure, or a database failure under --once. Status 0 marks a normal end.
    if (!parse(app, &o, &problem)) {
        err() << "juxpos-fiscal: " << problem << Qt::endl;
        return 2;
    }

    const QString iniPath = QDir(o.dir).filePath(StartupFile::fileName());
    const StartupFile ini = StartupFile::read(iniPath);
    if (ini.status != StartupFile::Status::Ok) {
        err() << "juxpos-fiscal: cannot use the start-up file " << iniPath << Qt::endl;
        return 1;
    }
    const ConnectionTarget target = ini.target(o.dir);
    Database db;
    if (!db.open(target)) {
        err() << "juxpos-fiscal: cannot connect to " << target.describe() << ": " << db.lastError() << Qt::endl;
        return 1;
    }
    out() << "juxpos-fiscal: answering receipts of " << target.describe()
          << (o.hatakodu.isEmpty() ? QStringLiteral(" (printing)") : QStringLiteral(" (refusing: %1)").arg(o.hatakodu))
          << Qt::endl;

    // Each pass answers what waits. The loop then ends under --once or once the watched process is
    // gone; otherwise it sleeps intervalMs and looks again.
    for (;;) {
        try {
            report(fiscal::answerPending(db, o.hatakodu), o.hatakodu);
        } catch (const DbError &e) {
            // A busy or briefly unreachable database: try again at the next look.
            err() << "juxpos-fiscal: " << e.detail() << Qt::endl;
            // Under --once there is no next look, so the failure ends the run with status 1.
            if (o.once)
                return 1;
        }
        if (o.once)
            return 0;
        // The watched process is checked only after a pass, so receipts handed over just before it
        // ended are still answered.
        if (o.watchPid > 0 && !processAlive(o.watchPid))
            return 0;
        QThread::msleep(quint64(o.intervalMs));
    }
}
