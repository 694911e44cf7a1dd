/*
 * Spins a local event loop until the process finishes, an error leaves it stopped, or a
 * single-shot timer fires; a process still running then is killed and given five more seconds to
 * end.
 */
#include "core/platform/process_wait.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace jux {

bool waitWithoutFreezing(QProcess &process, int limitMs)
{
    if (process.state() == QProcess::NotRunning)
        return true;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Errors such as a failed write arrive while the program still runs, so only one that left it
    // stopped ends the wait.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop, &process] {
        if (process.state() == QProcess::NotRunning)
            loop.quit();
    });
    limit.start(limitMs);
    // The program may have ended between the check above and the connects.
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (process.state() == QProcess::NotRunning)
        return true;
    process.kill();
    process.waitForFinished(5000);
    return false;
}

} // namespace jux
