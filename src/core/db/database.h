#pragma once

#include "core/db/db_error.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

namespace jux {

enum class Engine { Sqlite, Postgres };

// Where a database lives: an SQLite file, or a PostgreSQL server.
struct ConnectionTarget
{
    Engine engine = Engine::Sqlite;
    QString sqliteFile;     // SQLite: path of the database file
    QString host;           // PostgreSQL: host name or address
    int port = 5432;
    QString database;       // PostgreSQL: database name
    QString user = QStringLiteral("jux");
    QString password;       // empty: libpq's own sources (~/.pgpass)

    QString describe() const;
};

// One open connection for the whole run. Statements are prepared once and
// kept, so that a statement run on every tick costs one round trip.
class Database
{
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the connection; returns false and keeps the driver's text in
    // lastError() when it fails. An SQLite file that does not exist is a failure.
    bool open(const ConnectionTarget &target);
    // Creates a new SQLite file where needed (tools and tests).
    bool openCreating(const ConnectionTarget &target);
    void close();
    bool isOpen() const;

    Engine engine() const { return m_target.engine; }
    const ConnectionTarget &target() const { return m_target; }
    QString lastError() const { return m_lastError; }
    QSqlDatabase handle() const;

    // Runs a statement that takes no parameters (DDL, maintenance); throws DbError.
    void execute(const QString &sql);

    // The error of a failed statement: the detail for the log, and for the
    // person a Turkish text that names this server and database.
    DbError failure(const QString &detail) const;

    // Statements executed since the connection opened; for benchmarks.
    qint64 statementCount() const { return m_statements; }

    // Transactions nest: only the outermost guard talks to the database.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }

private:
    friend class Query;
    struct Prepared
    {
        explicit Prepared(const QSqlDatabase &db) : query(db) {}
        QSqlQuery query;
        bool busy = false;
    };
    Prepared *acquire(const QString &positionalSql);
    void release(Prepared *p);
    void countStatement() { ++m_statements; }
    bool openImpl(const ConnectionTarget &target, bool create);

    QString m_connectionName;
    ConnectionTarget m_target;
    QString m_lastError;
    qint64 m_statements = 0;
    int m_depth = 0;
    bool m_rollbackOnly = false;
    std::unordered_map<QString, std::vector<std::unique_ptr<Prepared>>> m_cache;
};

} // namespace jux
