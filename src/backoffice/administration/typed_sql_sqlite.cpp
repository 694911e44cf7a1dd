// Typed SQL on SQLite: an authorizer on the run's own connection refuses
// what the text checks cannot see (a function called by any name, a
// PRAGMA's argument, the temp schema by any spelling), and a progress
// handler stops a statement at its time limit.
#include "backoffice/administration/typed_sql_run.h"

#include "core/db/sqlite_connection.h"

#include <QElapsedTimer>
#include <QSet>

#include <sqlite3.h>

namespace jux {

namespace {

// The functions typed SQL may call: SQLite's ordinary ones (text, numbers,
// dates, aggregates, windows, JSON, mathematics), as the program's views
// use them too.
const QSet<QString> &ordinaryFunctions()
{
    static const QSet<QString> names = {
        // core
        "abs", "changes", "char", "coalesce", "concat", "concat_ws", "format", "glob", "hex", "ifnull", "iif",
        "instr", "last_insert_rowid", "length", "like", "likelihood", "likely", "lower", "ltrim", "max", "min",
        "nullif", "octet_length", "printf", "quote", "random", "randomblob", "replace", "round", "rtrim", "sign",
        "soundex", "sqlite_version", "substr", "substring", "total_changes", "trim", "typeof", "unhex", "unicode",
        "unlikely", "upper", "zeroblob",
        // dates and times
        "date", "time", "datetime", "julianday", "unixepoch", "strftime", "timediff", "current_date",
        "current_time", "current_timestamp",
        // aggregates
        "avg", "count", "group_concat", "string_agg", "sum", "total",
        // windows
        "row_number", "rank", "dense_rank", "percent_rank", "cume_dist", "ntile", "lag", "lead", "first_value",
        "last_value", "nth_value",
        // mathematics
        "acos", "acosh", "asin", "asinh", "atan", "atan2", "atanh", "ceil", "ceiling", "cos", "cosh", "degrees",
        "exp", "floor", "ln", "log", "log10", "log2", "mod", "pi", "pow", "power", "radians", "sin", "sinh",
        "sqrt", "tan", "tanh", "trunc",
        // JSON
        "json", "json_array", "json_array_length", "json_extract", "json_insert", "json_object", "json_patch",
        "json_remove", "json_replace", "json_set", "json_type", "json_valid", "json_quote", "json_group_array",
        "json_group_object", "->", "->>",
        // what ALTER TABLE runs inside; SQL cannot call these itself
        "sqlite_rename_column", "sqlite_rename_table", "sqlite_rename_test", "sqlite_rename_quotefix",
        "sqlite_drop_column"};
    return names;
}

// PRAGMAs that only read, also when given an argument (a table's name, a
// number of errors to list).
const QSet<QString> &readingPragmas()
{
    static const QSet<QString> names = {
        "table_info", "table_xinfo", "table_list", "index_info", "index_xinfo", "index_list", "foreign_key_list",
        "foreign_key_check", "integrity_check", "quick_check", "database_list", "collation_list", "function_list",
        "module_list", "pragma_list", "compile_options"};
    return names;
}

// PRAGMAs that act even without an argument.
const QSet<QString> &actingPragmas()
{
    static const QSet<QString> names = {"optimize", "shrink_memory", "wal_checkpoint", "incremental_vacuum"};
    return names;
}

struct RunState
{
    // Why the authorizer refused the statement being prepared.
    QString refusal;
    // The running statement's clock and limit.
    QElapsedTimer took;
    int limitMs = 0;
    bool timedOut = false;
    // The program's own BEGIN and COMMIT are running, which the authorizer
    // lets pass.
    bool programs = false;
};

QString text(const char *s)
{
    return QString::fromUtf8(s ? s : "");
}

int authorize(void *state, int action, const char *first, const char *second, const char *database, const char *)
{
    auto *run = static_cast<RunState *>(state);
    if (run->programs)
        return SQLITE_OK;
    QString &refusal = run->refusal;
    switch (action) {
    case SQLITE_ATTACH:
        refusal = QStringLiteral("ATTACH refused: typed SQL stays within this database's file (%1)").arg(text(first));
        return SQLITE_DENY;
    case SQLITE_DETACH:
        refusal = QStringLiteral("DETACH refused: typed SQL stays within this database's file");
        return SQLITE_DENY;
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        refusal = QStringLiteral("%1 refused: typed SQL runs in the program's own transaction, which only the "
                                 "program ends")
                      .arg(action == SQLITE_SAVEPOINT ? QStringLiteral("SAVEPOINT") : text(first).toUpper());
        return SQLITE_DENY;
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE:
        // CREATE TABLE temp.x is no CREATE TEMP TABLE to the authorizer.
        if (qstricmp(database, "temp") != 0)
            break;
        Q_FALLTHROUGH();
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
        refusal = QStringLiteral("temp %1 refused: typed SQL makes no temporary objects, which would stand in for "
                                 "the database's own in a session")
                      .arg(text(first));
        return SQLITE_DENY;
    case SQLITE_PRAGMA: {
        // The name first, then the argument (absent when the pragma is read).
        const QString name = text(first).toLower();
        const bool sets = second != nullptr && !readingPragmas().contains(name);
        if (sets || actingPragmas().contains(name)) {
            refusal = QStringLiteral("PRAGMA %1 refused: typed SQL sets nothing of SQLite's with a PRAGMA").arg(name);
            return SQLITE_DENY;
        }
        break;
    }
    case SQLITE_FUNCTION:
        // The function's name is the second text.
        if (!ordinaryFunctions().contains(text(second).toLower())) {
            refusal = QStringLiteral("%1 refused: typed SQL calls only SQLite's ordinary functions").arg(text(second));
            return SQLITE_DENY;
        }
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

int progress(void *state)
{
    auto *run = static_cast<RunState *>(state);
    if (run->took.elapsed() < run->limitMs)
        return 0;
    run->timedOut = true;
    return 1;
}

// A value as text, a blob as its bytes in hexadecimal.
QString valueText(sqlite3_stmt *stmt, int column, int limit)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_BLOB: {
        // The pointer first, then its size (SQLite's own advice).
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        const QByteArray shown(bytes, qMin(size, limit / 2));
        return QStringLiteral("x'%1'").arg(QString::fromLatin1(shown.toHex()))
            + (size > shown.size() ? QStringLiteral("…") : QString());
    }
    default: {
        const auto *chars = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        // Enough bytes for `limit` characters of UTF-8; KeptRows cuts the rest.
        return QString::fromUtf8(chars, qMin(size, 4 * limit + 4));
    }
    }
}

// The connection's authorizer and progress handler for as long as the run
// lasts; a transaction the run left open is rolled back.
class Run
{
public:
    Run(sqlite3 *db, RunState *state) : m_db(db)
    {
        sqlite3_set_authorizer(m_db, &authorize, state);
        sqlite3_progress_handler(m_db, 1000, &progress, state);
    }
    ~Run()
    {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        sqlite3_set_authorizer(m_db, nullptr, nullptr);
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

private:
    sqlite3 *m_db;
};

// The program's own statement (BEGIN, COMMIT), past the authorizer and
// within the time limit; SQLite's result code.
int programs(sqlite3 *db, RunState &state, const char *sql)
{
    state.programs = true;
    state.took.start();
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    state.programs = false;
    return rc;
}

class Statement
{
public:
    ~Statement() { sqlite3_finalize(m_stmt); }
    sqlite3_stmt **out() { return &m_stmt; }
    sqlite3_stmt *get() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace

TypedSqlResult runTypedSqlite(Database &own, const QStringList &statements, const TypedSqlLimits &limits)
{
    sqlite3 *db = sqliteConnection(own.handle());
    if (!db)
        throw own.failure(QStringLiteral("typed SQL not run: the SQLite connection offers no handle for its authorizer"));
    RunState state;
    state.took.start();
    state.limitMs = limits.statementMs;
    Run run(db, &state);
    auto refused = [&own, &state](const QString &statement) {
        own.log(QStringLiteral("%1\n%2").arg(state.refusal, statement));
        return DbError(state.refusal);
    };

    // Every statement prepared once before any runs, so that what the
    // authorizer refuses is refused before anything is done; one that
    // needs an earlier one run first is checked when it runs.
    for (const QString &statement : statements) {
        const QByteArray sql = statement.toUtf8();
        Statement stmt;
        const int rc = sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), 0, stmt.out(), nullptr);
        if (rc != SQLITE_OK && !state.refusal.isEmpty())
            throw refused(statement);
        state.refusal.clear();
    }

    if (programs(db, state, "BEGIN") != SQLITE_OK)
        throw own.failure(QStringLiteral("typed SQL cannot begin its transaction: %1").arg(text(sqlite3_errmsg(db))));
    TypedSqlResult result;
    KeptRows kept(result, limits);
    for (const QString &statement : statements) {
        const QByteArray sql = statement.toUtf8();
        Statement stmt;
        const char *tail = nullptr;
        if (sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), 0, stmt.out(), &tail) != SQLITE_OK) {
            if (!state.refusal.isEmpty())
                throw refused(statement);
            throw own.failure(QStringLiteral("%1\n%2").arg(text(sqlite3_errmsg(db)), statement));
        }
        // What SQLite reads as a second statement would otherwise be
        // left out unseen, or run unchecked by a later call.
        const QString rest = QString::fromUtf8(tail, int(sql.constData() + sql.size() - tail));
        if (!codeTokens(Engine::Sqlite, rest).isEmpty()) {
            state.refusal = QStringLiteral("typed SQL refused: SQLite reads more than one statement in one: %1").arg(rest);
            throw refused(statement);
        }
        if (!stmt.get())
            continue;
        const int columns = sqlite3_column_count(stmt.get());
        if (columns > 0) {
            QStringList names;
            for (int c = 0; c < columns; ++c)
                names << text(sqlite3_column_name(stmt.get(), c));
            kept.begin(names);
        }
        state.took.start();
        for (;;) {
            const int rc = sqlite3_step(stmt.get());
            if (rc == SQLITE_ROW) {
                // A row past the kept ones ends the reading: SQLite has made
                // the changes of a statement that returns rows by its first
                // row, and a read has nothing more to do.
                if (!kept.wantsRow())
                    break;
                QStringList row;
                for (int c = 0; c < columns; ++c)
                    row << valueText(stmt.get(), c, limits.valueChars);
                kept.add(row);
                continue;
            }
            if (rc == SQLITE_DONE)
                break;
            if (state.timedOut)
                throw statementTimedOut(own, statement, limits.statementMs);
            throw own.failure(QStringLiteral("%1\n%2").arg(text(sqlite3_errmsg(db)), statement));
        }
        ++result.statements;
    }
    if (programs(db, state, "COMMIT") != SQLITE_OK)
        throw own.failure(QStringLiteral("typed SQL cannot commit: %1").arg(text(sqlite3_errmsg(db))));
    return result;
}

} // namespace jux
