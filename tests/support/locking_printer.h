#pragma once

// A kitchen printer standing on a FIFO, read by a thread that first takes
// the database's write lock on a connection of its own, as another
// terminal's long transaction would, once the print has claimed its rows:
// the ticket reaches the printer while the lock is held, so the settle after
// it meets the lock. The lock goes after `holdMs`, or at release() when
// `holdMs` is negative.

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "support/db_fixture.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QThread>

#include <memory>

#include <sys/stat.h>

namespace jux::test {

class LockingPrinter
{
public:
    // `claimed` counts the claimed rows (a column "n"); `table` is the
    // table whose rows the settle writes, locked whole on PostgreSQL.
    LockingPrinter(const DbFixture &f, const QString &fifo, int holdMs, const QString &claimed, const QString &table)
        : m_target(f.target()), m_fifo(fifo), m_claimed(claimed), m_table(table)
    {
        if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
            qFatal("cannot make the FIFO %s", qPrintable(fifo));
        m_thread.reset(QThread::create([this, holdMs, log = f.logFile()] { run(holdMs, log); }));
        m_thread->start();
    }
    ~LockingPrinter()
    {
        release();
        m_thread->wait(30000);
    }

    void release() { m_release.release(); }
    bool wait() { return m_thread->wait(30000); }
    // What the printer received, and whether it got the lock in time.
    QByteArray received() const { return m_received; }
    bool locked() const { return m_locked; }

private:
    void run(int holdMs, const QString &log)
    {
        try {
            hold(holdMs, log);
        } catch (const DbError &e) {
            qWarning("the locking printer failed: %s", qPrintable(e.detail()));
        }
    }

    qint64 claimedRows(Database &db)
    {
        Query q(db, m_claimed);
        q.exec();
        return q.next() ? q.key(QStringLiteral("n")) : 0;
    }

    void hold(int holdMs, const QString &log)
    {
        Database db;
        db.setLogFile(log);
        if (!db.open(m_target))
            return;
        QDeadlineTimer claimed(10000);
        while (claimedRows(db) == 0) {
            if (claimed.hasExpired())
                return;
            QThread::msleep(10);
        }
        if (db.engine() == Engine::Sqlite) {
            db.execute(QStringLiteral("BEGIN IMMEDIATE"));
        } else {
            db.execute(QStringLiteral("BEGIN"));
            db.execute(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(m_table));
        }
        m_locked = true;
        QElapsedTimer held;
        held.start();
        QFile in(m_fifo);
        if (in.open(QIODevice::ReadOnly))
            m_received = in.readAll();
        if (holdMs >= 0)
            QThread::msleep(qMax<qint64>(0, holdMs - held.elapsed()));
        else
            m_release.tryAcquire(1, 30000);
        db.execute(QStringLiteral("COMMIT"));
    }

    ConnectionTarget m_target;
    QString m_fifo;
    QString m_claimed;
    QString m_table;
    std::unique_ptr<QThread> m_thread;
    QSemaphore m_release;
    QByteArray m_received;
    bool m_locked = false;
};

// A terminal's own connection that gives up on a lock after `lockWaitMs`,
// so that a settle meets a lock it cannot outwait.
inline std::unique_ptr<Database> openImpatient(const DbFixture &f, int lockWaitMs = 200)
{
    ConnectionTarget impatient = f.target();
    impatient.lockWaitMs = lockWaitMs;
    auto db = std::make_unique<Database>();
    db->setLogFile(f.logFile());
    if (!db->open(impatient))
        qFatal("cannot open the impatient connection");
    return db;
}

} // namespace jux::test
