// Typed SQL on PostgreSQL, through libpq on the run's own connection: each
// statement through the extended protocol (one command per text, or the
// server refuses it), its rows one at a time (single-row mode) so that an
// answer of any size costs the kept rows only, and a clock of the
// program's own that cancels a statement at its limit, whatever the
// statement did to the server's statement_timeout.
#include "backoffice/administration/typed_sql_run.h"

#include <QElapsedTimer>
#include <QSqlDriver>

#include <libpq-fe.h>
#include <poll.h>

#include <vector>

namespace jux {

namespace {

// How long a cancelled statement may take to answer before the connection
// is given up (closing it rolls the transaction back on the server).
constexpr int kAfterCancelMs = 5000;

PGconn *connectionOf(const QSqlDatabase &db)
{
    if (!db.driver())
        return nullptr;
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(h.constData());
}

QString text(const char *s)
{
    return QString::fromUtf8(s ? s : "").trimmed();
}

class Result
{
public:
    explicit Result(PGresult *r) : m_r(r) {}
    ~Result() { PQclear(m_r); }
    Result(const Result &) = delete;
    Result &operator=(const Result &) = delete;
    PGresult *get() const { return m_r; }
    ExecStatusType status() const { return PQresultStatus(m_r); }

private:
    PGresult *m_r;
};

// The transaction of the run: rolled back when the run ends without its
// commit, where the connection can still take a statement; otherwise the
// connection's closing ends it on the server.
class RunTransaction
{
public:
    explicit RunTransaction(PGconn *conn) : m_conn(conn) {}
    ~RunTransaction()
    {
        const PGTransactionStatusType status = PQtransactionStatus(m_conn);
        if (status == PQTRANS_INTRANS || status == PQTRANS_INERROR)
            PQclear(PQexec(m_conn, "ROLLBACK"));
    }
    RunTransaction(const RunTransaction &) = delete;
    RunTransaction &operator=(const RunTransaction &) = delete;

private:
    PGconn *m_conn;
};

class Runner
{
public:
    Runner(Database &own, PGconn *conn, const TypedSqlLimits &limits, KeptRows &kept)
        : m_own(own), m_conn(conn), m_limits(limits), m_kept(kept)
    {
    }

    // Runs one statement of the program's own, with its parameters.
    void exec(const char *sql, const QList<QByteArray> &values = {})
    {
        std::vector<const char *> params;
        for (const QByteArray &v : values)
            params.push_back(v.constData());
        Result r(PQexecParams(m_conn, sql, int(params.size()), nullptr, params.data(), nullptr, nullptr, 0));
        if (r.status() != PGRES_COMMAND_OK && r.status() != PGRES_TUPLES_OK)
            throw m_own.failure(QStringLiteral("%1\n%2").arg(text(PQresultErrorMessage(r.get())), QLatin1String(sql)));
    }

    void commit()
    {
        Result r(PQexec(m_conn, "COMMIT"));
        // A transaction the server had already failed answers COMMIT with
        // ROLLBACK.
        if (r.status() != PGRES_COMMAND_OK || qstrcmp(PQcmdStatus(r.get()), "COMMIT") != 0)
            throw m_own.failure(QStringLiteral("typed SQL not committed: %1 %2")
                                    .arg(text(PQcmdStatus(r.get())), text(PQresultErrorMessage(r.get()))));
    }

    // Sends a typed statement alone and reads its answer.
    void run(const QString &statement)
    {
        const QByteArray sql = statement.toUtf8();
        if (!PQsendQueryParams(m_conn, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
            throw m_own.failure(QStringLiteral("%1\n%2").arg(text(PQerrorMessage(m_conn)), statement));
        // Without it the answer would come whole, however large.
        if (!PQsetSingleRowMode(m_conn))
            throw m_own.failure(QStringLiteral("typed SQL not run: libpq refused single-row mode\n%1").arg(statement));
        QElapsedTimer took;
        took.start();
        bool cancelled = false;
        bool hasColumns = false;
        QString error;
        QString state;
        for (;;) {
            while (PQisBusy(m_conn)) {
                const qint64 left = cancelled ? m_limits.statementMs + kAfterCancelMs - took.elapsed()
                                              : m_limits.statementMs - took.elapsed();
                if (left <= 0) {
                    if (cancelled)
                        throw statementTimedOut(m_own, statement, m_limits.statementMs);
                    cancel();
                    cancelled = true;
                    continue;
                }
                pollfd p{PQsocket(m_conn), POLLIN, 0};
                ::poll(&p, 1, int(qMin<qint64>(left, 1000)));
                if (!PQconsumeInput(m_conn))
                    throw m_own.failure(QStringLiteral("%1\n%2").arg(text(PQerrorMessage(m_conn)), statement));
            }
            PGresult *next = PQgetResult(m_conn);
            if (!next)
                break;
            Result r(next);
            switch (r.status()) {
            case PGRES_SINGLE_TUPLE:
            case PGRES_TUPLES_OK:
                if (!hasColumns && PQnfields(r.get()) > 0) {
                    QStringList names;
                    for (int c = 0; c < PQnfields(r.get()); ++c)
                        names << QString::fromUtf8(PQfname(r.get(), c));
                    m_kept.begin(names);
                    hasColumns = true;
                }
                if (r.status() == PGRES_SINGLE_TUPLE && m_kept.wantsRow())
                    keep(r.get());
                break;
            case PGRES_COMMAND_OK:
            case PGRES_EMPTY_QUERY:
                break;
            case PGRES_COPY_IN:
            case PGRES_COPY_OUT:
            case PGRES_COPY_BOTH: {
                // Refused on its text already; should one get through, the
                // connection is closed without reading what it streams.
                const QString detail = QStringLiteral("COPY refused: typed SQL takes rows a few at a time, never a "
                                                      "table streamed whole\n%1")
                                           .arg(statement);
                m_own.log(detail);
                throw DbError(detail);
            }
            default:
                if (error.isEmpty()) {
                    error = text(PQresultErrorMessage(r.get()));
                    state = text(PQresultErrorField(r.get(), PG_DIAG_SQLSTATE));
                }
                break;
            }
        }
        if (error.isEmpty())
            return;
        // query_canceled: by this clock, or by the server's statement_timeout.
        if (state == QLatin1String("57014"))
            throw statementTimedOut(m_own, statement, m_limits.statementMs);
        throw m_own.failure(QStringLiteral("%1\n%2").arg(error, statement));
    }

private:
    void keep(const PGresult *r)
    {
        QStringList row;
        const int limit = m_limits.valueChars;
        for (int c = 0; c < PQnfields(r); ++c) {
            if (PQgetisnull(r, 0, c)) {
                row << QString();
                continue;
            }
            // Enough bytes for `limit` characters of UTF-8; KeptRows cuts the rest.
            row << QString::fromUtf8(PQgetvalue(r, 0, c), qMin(PQgetlength(r, 0, c), 4 * limit + 4));
        }
        m_kept.add(row);
    }

    void cancel()
    {
        PGcancel *c = PQgetCancel(m_conn);
        if (!c)
            return;
        char why[256] = {};
        if (!PQcancel(c, why, sizeof why))
            m_own.log(QStringLiteral("typed SQL: the statement could not be cancelled: %1").arg(text(why)));
        PQfreeCancel(c);
    }

    Database &m_own;
    PGconn *m_conn;
    const TypedSqlLimits &m_limits;
    KeptRows &m_kept;
};

} // namespace

TypedSqlResult runTypedPostgres(Database &own, const QStringList &statements, const TypedSqlLimits &limits)
{
    PGconn *conn = connectionOf(own.handle());
    if (!conn)
        throw own.failure(QStringLiteral("typed SQL not run: the PostgreSQL connection offers no libpq handle"));
    TypedSqlResult result;
    KeptRows kept(result, limits);
    Runner runner(own, conn, limits, kept);
    runner.exec("BEGIN");
    RunTransaction transaction(conn);
    // The server stops a statement at the limit too, and reads texts as the
    // statements were split: a backslash in '...' is a character.
    runner.exec("SELECT set_config('statement_timeout', $1, true), set_config('standard_conforming_strings', 'on', true)",
                {QByteArray::number(limits.statementMs)});
    for (const QString &statement : statements) {
        runner.run(statement);
        ++result.statements;
    }
    runner.commit();
    return result;
}

} // namespace jux
