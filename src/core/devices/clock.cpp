#include "core/devices/clock.h"

#include <QElapsedTimer>
#include <QThread>

namespace jux {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

void SystemClock::wait(qint64 ms)
{
    // Measures elapsed time, so a wait across midnight ends on time. The
    // screen does not respond meanwhile, as the callers expect.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QThread::msleep(quint64(qMin<qint64>(10, ms - t.elapsed())));
}

} // namespace jux
