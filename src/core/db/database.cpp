#include "core/db/database.h"

#include "core/db/db_error.h"
#include "core/db/pipeline.h"
#include "core/db/reconnect_hooks.h"
#include "core/db/sqlite_connection.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <map>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace jux {

namespace {

QAtomicInt connectionCounter;

// The log is for the administrator looking back at an outage; two files of
// this size keep days of it without filling a small disk.
constexpr qint64 kLogLimit = 1024 * 1024;

// libpq's own limits, so that a dead server or network shows as a failed
// statement within seconds instead of a frozen screen: connecting, a
// silent peer (keepalives) and unacknowledged data (tcp_user_timeout). A
// lock held by another terminal is waited for lockWaitMs, as SQLite waits
// for its write lock, then the statement fails. No JIT compilation: the
// program's statements take milliseconds, and the planner's estimate for a
// report over a month's ledgers makes the server spend a second compiling
// each of them.
QString postgresOptions(int lockWaitMs)
{
    return QStringLiteral("connect_timeout=5;keepalives=1;keepalives_idle=10;keepalives_interval=5;"
                          "keepalives_count=3;tcp_user_timeout=15000;"
                          "options='-c client_min_messages=warning -c lock_timeout=%1 -c jit=off'")
        .arg(lockWaitMs);
}

// A new database file holds user codes: its owner alone may read it.
// SQLite gives its journal files the mode of the database file.
void createPrivateFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

// Kept beside the connection objects rather than in them, so that the
// widely included database.h stays as it is.
std::map<const Database *, std::vector<std::function<void(Database &)>>> &reopenHooks()
{
    static std::map<const Database *, std::vector<std::function<void(Database &)>>> hooks;
    return hooks;
}

} // namespace

void whenReopened(Database &db, const std::function<void(Database &)> &redo)
{
    reopenHooks()[&db].push_back(redo);
}

void runReopenHooks(Database &db)
{
    const auto it = reopenHooks().find(&db);
    if (it == reopenHooks().end())
        return;
    const auto steps = it->second;
    for (const auto &step : steps)
        step(db);
}

void forgetReopenHooks(const Database &db)
{
    reopenHooks().erase(&db);
}

QString ConnectionTarget::describe() const
{
    if (engine == Engine::Sqlite)
        return QStringLiteral("veritabanı dosyası %1").arg(sqliteFile);
    return QStringLiteral("sunucu %1:%2, veritabanı %3").arg(host).arg(port).arg(database);
}

DbError Database::failure(const QString &detail) const
{
    m_suspect = true;
    log(detail);
    return DbError(detail, QStringLiteral("Veritabanı Hatası : İşlem yapılamadı (%1).").arg(m_target.describe()));
}

DbError Database::unreachable(const QString &detail) const
{
    m_suspect = true;
    log(detail);
    return DbError(detail, QStringLiteral("Veritabanına ulaşılamıyor (%1). İşlem yapılmadı; bağlantı gelince "
                                          "tekrar deneyiniz.")
                               .arg(m_target.describe()));
}

QString Database::logFile() const
{
    return m_logFile.isEmpty() ? QDir::current().filePath(QStringLiteral("juxpos.log")) : m_logFile;
}

void Database::log(const QString &text) const
{
    const QString path = logFile();
    QFile file(path);
    if (file.size() > kLogLimit) {
        QFile::remove(path + QStringLiteral(".1"));
        QFile::rename(path, path + QStringLiteral(".1"));
    }
    const bool existed = file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    if (!existed)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString line = text;
    line.replace(u'\n', QStringLiteral(" | "));
    file.write(QStringLiteral("%1  %2  %3\n")
                   .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                        m_target.describe(), line)
                   .toUtf8());
}

Database::Database()
    : m_connectionName(QStringLiteral("juxpos-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

Database::~Database()
{
    forgetReopenHooks(*this);
    close();
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && handle().isOpen();
}

bool Database::open(const ConnectionTarget &target)
{
    return openImpl(target, false);
}

bool Database::openCreating(const ConnectionTarget &target)
{
    return openImpl(target, true);
}

bool Database::openImpl(const ConnectionTarget &target, bool create)
{
    close();
    m_target = target;
    m_lastError.clear();
    if (target.engine == Engine::Sqlite) {
        if (create && !QFileInfo::exists(target.sqliteFile))
            createPrivateFile(target.sqliteFile);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(target.sqliteFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(target.lockWaitMs));
    } else {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
        db.setHostName(target.host);
        db.setPort(target.port);
        db.setDatabaseName(target.database);
        db.setUserName(target.user);
        if (!target.password.isEmpty())
            db.setPassword(target.password);
        db.setConnectOptions(postgresOptions(target.lockWaitMs));
    }
    return openHandle();
}

bool Database::openHandle()
{
    QSqlDatabase db = handle();
    // SQLite would make a new, empty file where the database has gone.
    if (m_target.engine == Engine::Sqlite && !QFileInfo::exists(m_target.sqliteFile)) {
        m_lastError = QStringLiteral("database file %1 does not exist").arg(m_target.sqliteFile);
        log(QStringLiteral("cannot connect: %1").arg(m_lastError));
        return false;
    }
    if (!db.open()) {
        m_lastError = db.lastError().text();
        log(QStringLiteral("cannot connect: %1").arg(m_lastError));
        return false;
    }
    m_pipelineOk = m_target.engine == Engine::Postgres && canPipeline(db);
    // No SQL run on this connection may corrupt the file or steer the
    // program (core/db/sqlite_connection.h).
    if (m_target.engine == Engine::Sqlite) {
        const QString unsafe = makeSqliteDefensive(sqliteConnection(db));
        if (!unsafe.isEmpty()) {
            m_lastError = unsafe;
            log(QStringLiteral("cannot connect: %1").arg(m_lastError));
            db.close();
            return false;
        }
    }
    if (m_target.engine == Engine::Sqlite) {
        // Several connections (terminals, tests) may share one file.
        QSqlQuery q(db);
        // A page cache of 32 MB instead of 2: a report over a month's
        // ledgers reads its rows through an index from all over the file.
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"))
            || !q.exec(QStringLiteral("PRAGMA cache_size=-32768"))) {
            m_lastError = q.lastError().text();
            db.close();
            return false;
        }
    }
    return true;
}

void Database::close()
{
    dropPipeline(QStringLiteral("not run: the connection was closed"));
    // A statement a Query still holds stays, empty, until the Query lets it
    // go (as when the connection is opened again): freed here, the Query
    // would free it a second time.
    for (auto &[sql, list] : m_cache) {
        for (auto &p : list) {
            p->query = QSqlQuery();
            if (p->busy)
                m_retired.push_back(std::move(p));
        }
    }
    m_cache.clear();
    ++m_generation;
    m_depth = 0;
    m_rollbackOnly = false;
    m_suspect = false;
    if (QSqlDatabase::contains(m_connectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

bool Database::alive()
{
    if (!handle().isOpen())
        return false;
    QSqlQuery probe(handle());
    // SQLite answers "select 1" without its file; this reads the file.
    return probe.exec(m_target.engine == Engine::Sqlite ? QStringLiteral("SELECT count(*) FROM sqlite_master")
                                                        : QStringLiteral("SELECT 1"));
}

void Database::reopen()
{
    dropPipeline(QStringLiteral("not run: the connection was lost"));
    // The statements of the broken connection are of no use on a new one,
    // and are let go while the old connection is still the driver's: freed
    // later, they would be freed on the new one, where they do not exist
    // and a failed free would spoil a transaction. Those a Query still holds
    // stay, empty, until it lets them go; their reads fail from now on (see
    // Query::next).
    for (auto &[sql, list] : m_cache) {
        for (auto &p : list) {
            p->query = QSqlQuery();
            if (p->busy)
                m_retired.push_back(std::move(p));
        }
    }
    m_cache.clear();
    ++m_generation;
    handle().close();
    if (!openHandle())
        throw unreachable(QStringLiteral("cannot open the connection again: %1").arg(m_lastError));
    ++m_reconnects;
    m_suspect = false;
    log(QStringLiteral("connection opened again"));
    try {
        runReopenHooks(*this);
    } catch (const DbError &) {
        // In the log; the statement that found the connection broken goes on.
    }
    try {
        flushDeferred();
    } catch (const DbError &) {
        // Kept for the next attempt; the failure is in the log.
    }
}

void Database::beforeStatement()
{
    if (m_depth > 0 || !m_suspect)
        return;
    if (alive()) {
        m_suspect = false;
        return;
    }
    reopen();
}

bool Database::recover()
{
    m_suspect = true;
    if (m_depth > 0)
        return false;
    if (alive()) {
        m_suspect = false;
        return false;
    }
    reopen();
    return true;
}

void Database::execute(const QString &sql)
{
    flushPipeline();
    beforeStatement();
    QSqlQuery q(handle());
    ++m_statements;
    if (!q.exec(sql)) {
        const QString error = q.lastError().text();
        recover();
        throw failure(QStringLiteral("%1\n%2").arg(error, sql));
    }
}

Database::Prepared *Database::acquire(const QString &positionalSql, QString *error)
{
    auto &list = m_cache[positionalSql];
    for (auto &p : list) {
        if (!p->busy) {
            p->busy = true;
            return p.get();
        }
    }
    auto p = std::make_unique<Prepared>(handle(), m_generation);
    // QPSQL reads forward-only results row by row, and a second statement run
    // while such a result is open silently ends it; nested reads are common
    // here, so PostgreSQL results are fetched whole.
    p->query.setForwardOnly(m_target.engine == Engine::Sqlite);
    if (!p->query.prepare(positionalSql)) {
        *error = p->query.lastError().text();
        return nullptr;
    }
    p->busy = true;
    list.push_back(std::move(p));
    return list.back().get();
}

void Database::release(Prepared *p)
{
    if (!isCurrent(p)) {
        std::erase_if(m_retired, [p](const std::unique_ptr<Prepared> &r) { return r.get() == p; });
        return;
    }
    p->query.finish();
    p->busy = false;
}

void Database::begin()
{
    if (m_depth == 0) {
        flushPipeline();
        beforeStatement();
        m_rollbackOnly = false;
        if (m_pipelineDepth > 0 && m_pipelineOk) {
            // Sent with the transaction's first statements.
            PipelineItem item;
            item.sql = QByteArrayLiteral("BEGIN");
            m_pipeBegin = int(m_pipe.size());
            enqueue(std::move(item));
            --m_statements;
            ++m_depth;
            return;
        }
        if (!handle().transaction()) {
            const QString error = handle().lastError().text();
            // Starting a transaction is safe to repeat on a new connection.
            if (!(recover() && handle().transaction()))
                throw failure(QStringLiteral("cannot begin a transaction: %1").arg(error));
        }
    }
    ++m_depth;
}

void Database::commit()
{
    if (m_depth == 0)
        return;
    if (--m_depth > 0)
        return;
    if (m_rollbackOnly) {
        rollbackNow();
        throw failure(QStringLiteral("an inner step failed; the transaction was rolled back"));
    }
    if (!m_pipe.empty()) {
        PipelineItem item;
        item.sql = QByteArrayLiteral("COMMIT");
        enqueue(std::move(item));
        --m_statements;
        try {
            sendPipeline(true);
        } catch (const DbError &) {
            // A transaction the server still holds open, failed, is ended.
            if (!handle().rollback())
                m_suspect = true;
            throw;
        }
        return;
    }
    QSqlDatabase db = handle();
    if (!db.commit()) {
        const QString err = db.lastError().text();
        db.rollback();
        throw failure(QStringLiteral("cannot commit: %1").arg(err));
    }
}

void Database::rollback()
{
    if (m_depth == 0)
        return;
    if (--m_depth > 0) {
        m_rollbackOnly = true;
        return;
    }
    rollbackNow();
}

void Database::rollbackNow()
{
    // Gathered statements of a transaction that rolls back are not sent;
    // one whose BEGIN was not sent either costs nothing.
    const bool begun = m_pipeBegin < 0;
    dropPipeline(QStringLiteral("not run: the transaction was rolled back"));
    if (begun && !handle().rollback())
        m_suspect = true;
}

void Database::defer(const DeferredWrite &write)
{
    m_deferred.push_back(write);
}

void Database::flushDeferred()
{
    if (m_flushing)
        return;
    m_flushing = true;
    struct Reset
    {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_flushing};
    while (!m_deferred.empty()) {
        m_deferred.front()(*this);
        m_deferred.pop_front();
    }
}

} // namespace jux
