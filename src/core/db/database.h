#pragma once

#include "core/db/db_error.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace jux {

enum class Engine { Sqlite, Postgres };

struct PipelineResult;
struct PipelineItem;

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
    // How long a statement waits for a lock that another connection holds
    // (SQLite's write lock, a PostgreSQL row or table lock) before it fails.
    int lockWaitMs = 10000;

    QString describe() const;
};

// One open connection for the whole run. Statements are prepared once and
// kept, so that a statement run on every tick costs one round trip.
//
// A connection can be lost (the server restarts, the network drops) and a
// terminal must outlive that. A statement that fails outside a transaction
// has the connection checked at once; inside one, at the next statement
// after the transaction has ended. A connection found broken is opened
// again there, before the statement runs; while that is impossible every
// statement fails with a DbError telling the person which server and
// database cannot be reached. A read, or the start of a transaction, that
// met a connection broken before it was sent is run once more on the new
// connection; nothing else is repeated, since a write may have reached the
// server before the connection went.
//
// Every failure is written, with the driver's text and the statement, to
// the log file (logFile()); people only see DbError::message().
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
    // Creates a new SQLite file where needed (tools and tests). A file made
    // here is readable and writable by its owner only: it holds user codes.
    bool openCreating(const ConnectionTarget &target);
    void close();
    bool isOpen() const;

    Engine engine() const { return m_target.engine; }
    const ConnectionTarget &target() const { return m_target; }
    QString lastError() const { return m_lastError; }
    QSqlDatabase handle() const;

    // Where failures are logged; "juxpos.log" in the current folder until
    // set. The start routine points it into the working folder.
    void setLogFile(const QString &path) { m_logFile = path; }
    QString logFile() const;
    // Writes one line to the log (events an administrator looks back at,
    // such as refused administrator codes); never a secret.
    void log(const QString &text) const;

    // Runs a statement that takes no parameters (DDL, maintenance); throws DbError.
    void execute(const QString &sql);

    // The error of a failed statement: the detail for the log, and for the
    // person a Turkish text that names this server and database. The detail
    // is logged here.
    DbError failure(const QString &detail) const;

    // Statements executed since the connection opened; for benchmarks.
    qint64 statementCount() const { return m_statements; }
    // How many times the connection was opened again after it broke.
    int reconnects() const { return m_reconnects; }

    // Transactions nest: only the outermost guard talks to the database.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }

    // A scope in which PostgreSQL statements of a transaction are not sent
    // one by one but gathered and sent together, in one round trip, when a
    // result is first needed: a row read, rowsAffected(), the commit. BEGIN
    // is gathered too, so that a transaction that reads once and writes
    // costs two round trips whatever it writes. Code written for it runs
    // its reads first and looks at them after (see Query). A statement that
    // fails throws its DbError when the gathered statements are sent, inside
    // the transaction, which then rolls back; a transaction that rolls back
    // before anything of it was sent costs nothing. Statements outside a
    // transaction, and every statement on SQLite, run as without the scope.
    // Scopes nest.
    class Pipeline
    {
    public:
        explicit Pipeline(Database &db) : m_db(db) { ++m_db.m_pipelineDepth; }
        ~Pipeline() { --m_db.m_pipelineDepth; }
        Pipeline(const Pipeline &) = delete;
        Pipeline &operator=(const Pipeline &) = delete;

    private:
        Database &m_db;
    };
    // Sends the gathered statements and keeps their results; throws the
    // DbError of the first one that failed. Nothing to do when none wait.
    void flushPipeline();
    // How many statements wait to be sent; for tests.
    int pipelineQueued() const;

    // Writes that must reach the database before this terminal goes on with
    // the work they belong to, kept here after they failed (the settling of
    // a printed kitchen ticket while the database is away). They are tried
    // again, in order, by flushDeferred() and each time the connection has
    // been opened again.
    using DeferredWrite = std::function<void(Database &)>;
    void defer(const DeferredWrite &write);
    bool hasDeferred() const { return !m_deferred.empty(); }
    // Runs the kept writes in order; throws the DbError of the first one
    // that fails, which stays kept with those after it.
    void flushDeferred();

private:
    friend class Query;
    // Whether a statement is gathered rather than sent now.
    bool gathering() const { return m_pipelineDepth > 0 && m_depth > 0 && m_pipelineOk; }
    std::shared_ptr<PipelineResult> enqueue(PipelineItem &&item);
    void sendPipeline(bool rethrow);
    void dropPipeline(const QString &why);
    void rollbackNow();
    struct Prepared
    {
        Prepared(const QSqlDatabase &db, int generation) : query(db), generation(generation) {}
        QSqlQuery query;
        int generation;
        bool busy = false;
    };
    // A prepared statement for the text; nullptr with the error when the
    // driver cannot prepare it.
    Prepared *acquire(const QString &positionalSql, QString *error);
    void release(Prepared *p);
    bool isCurrent(const Prepared *p) const { return p->generation == m_generation; }
    void countStatement() { ++m_statements; }
    bool openImpl(const ConnectionTarget &target, bool create);
    bool openHandle();
    // Before a statement runs outside a transaction: a connection that may
    // have broken is checked and, when broken, opened again.
    void beforeStatement();
    // After a statement failed: outside a transaction the connection is
    // checked at once; true when it was broken and has been opened again,
    // so that a statement that is safe to repeat may run once more. Throws
    // when the connection is broken and cannot be opened again.
    bool recover();
    bool alive();
    void reopen();
    DbError unreachable(const QString &detail) const;

    QString m_connectionName;
    ConnectionTarget m_target;
    QString m_lastError;
    QString m_logFile;
    qint64 m_statements = 0;
    int m_depth = 0;
    bool m_rollbackOnly = false;
    // A statement failed since the connection was last known to work.
    mutable bool m_suspect = false;
    int m_generation = 0;
    int m_reconnects = 0;
    bool m_flushing = false;
    std::unordered_map<QString, std::vector<std::unique_ptr<Prepared>>> m_cache;
    // Statements of an earlier connection still held by a Query.
    std::vector<std::unique_ptr<Prepared>> m_retired;
    std::deque<DeferredWrite> m_deferred;
    int m_pipelineDepth = 0;
    // PostgreSQL through libpq, where statements can be gathered.
    bool m_pipelineOk = false;
    std::vector<PipelineItem> m_pipe;
    // Index in m_pipe of the transaction's BEGIN not sent yet, or -1.
    int m_pipeBegin = -1;
};

} // namespace jux
