#include "core/db/database.h"

#include "core/db/db_error.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace jux {

namespace {
QAtomicInt connectionCounter;
}

QString ConnectionTarget::describe() const
{
    if (engine == Engine::Sqlite)
        return QStringLiteral("veritabanı dosyası %1").arg(sqliteFile);
    return QStringLiteral("sunucu %1:%2, veritabanı %3").arg(host).arg(port).arg(database);
}

DbError Database::failure(const QString &detail) const
{
    return DbError(detail, QStringLiteral("Veritabanı Hatası : İşlem yapılamadı (%1).").arg(m_target.describe()));
}

Database::Database()
    : m_connectionName(QStringLiteral("juxpos-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

Database::~Database()
{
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
        if (!create && !QFileInfo::exists(target.sqliteFile)) {
            m_lastError = QStringLiteral("database file %1 does not exist").arg(target.sqliteFile);
            return false;
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(target.sqliteFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open()) {
            m_lastError = db.lastError().text();
            return false;
        }
        // Several connections (terminals, tests) may share one file.
        execute(QStringLiteral("PRAGMA journal_mode=WAL"));
        execute(QStringLiteral("PRAGMA synchronous=NORMAL"));
        return true;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    db.setHostName(target.host);
    db.setPort(target.port);
    db.setDatabaseName(target.database);
    db.setUserName(target.user);
    if (!target.password.isEmpty())
        db.setPassword(target.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=5;options='-c client_min_messages=warning'"));
    if (!db.open()) {
        m_lastError = db.lastError().text();
        return false;
    }
    return true;
}

void Database::close()
{
    m_cache.clear();
    m_depth = 0;
    m_rollbackOnly = false;
    if (QSqlDatabase::contains(m_connectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

void Database::execute(const QString &sql)
{
    QSqlQuery q(handle());
    ++m_statements;
    if (!q.exec(sql))
        throw failure(QStringLiteral("%1\n%2").arg(q.lastError().text(), sql));
}

Database::Prepared *Database::acquire(const QString &positionalSql)
{
    auto &list = m_cache[positionalSql];
    for (auto &p : list) {
        if (!p->busy) {
            p->busy = true;
            return p.get();
        }
    }
    auto p = std::make_unique<Prepared>(handle());
    // QPSQL reads forward-only results row by row, and a second statement run
    // while such a result is open silently ends it; nested reads are common
    // here, so PostgreSQL results are fetched whole.
    p->query.setForwardOnly(m_target.engine == Engine::Sqlite);
    if (!p->query.prepare(positionalSql))
        throw failure(QStringLiteral("%1\n%2").arg(p->query.lastError().text(), positionalSql));
    p->busy = true;
    list.push_back(std::move(p));
    return list.back().get();
}

void Database::release(Prepared *p)
{
    p->query.finish();
    p->busy = false;
}

void Database::begin()
{
    if (m_depth == 0) {
        m_rollbackOnly = false;
        if (!handle().transaction())
            throw failure(QStringLiteral("cannot begin a transaction: %1").arg(handle().lastError().text()));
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
        handle().rollback();
        throw failure(QStringLiteral("an inner step failed; the transaction was rolled back"));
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
    handle().rollback();
}

} // namespace jux
