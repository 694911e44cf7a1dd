#pragma once

#include "backoffice/administration/sql_statements.h"
#include "core/db/database.h"
#include "core/db/db_error.h"

#include <QList>
#include <QStringList>

namespace jux {

// How far SQL typed by an administrator may go.
struct TypedSqlLimits
{
    // A statement still running after this long is stopped, and with it
    // the whole text.
    int statementMs = 60000;
    // Rows kept, for the window to show, of a statement's answer; the rest
    // are read and let go.
    int rows = 1000;
    // Characters kept of one value, and of all kept values together: a row
    // of a few huge values must not fill the memory either.
    int valueChars = 2000;
    int allChars = 4 * 1024 * 1024;
};

// What typed SQL answered: the rows of its last statement that answers
// with rows (a SELECT, an INSERT ... RETURNING), at most as many as the
// limits keep, each value as text (NULL as an empty one).
struct TypedSqlResult
{
    QStringList columns;
    QList<QStringList> rows;
    // The statement answered with more rows than were kept.
    bool more = false;
    // Statements run.
    int statements = 0;
};

// Typed SQL stopped for another reason than its text: a statement ran past
// its time limit, or no connection could be opened for it. Nothing of it
// stays; message() tells the person which.
class TypedSqlStopped : public DbError
{
public:
    using DbError::DbError;
};

// Runs the statements of `text`, split as the engine of `till` reads them,
// on a connection of its own to the database `till` works on: opened for
// them and closed after, so that nothing they could leave in a session (a
// setting, a temporary table, a prepared statement gone, a lock) reaches
// the till's connection, which is not used. They run in one transaction:
// all of them or, when one fails, none (DbError; the transaction is rolled
// back or, where the connection is past that, the connection closed). Each
// statement is sent alone (PostgreSQL's extended protocol refuses a second
// command in one text; on SQLite a text that the engine reads as more than
// one statement is refused), and stopped at limits.statementMs
// (TypedSqlStopped).
//
// Refused before any statement runs, with a DbError whose detail, also
// written to the log, names the reason: what typedSqlRefusal() finds in a
// statement's text, and on SQLite what the authorizer set for the run
// refuses as each statement is prepared: ATTACH and DETACH (a new file
// anywhere the program may write), transaction control, temporary tables,
// every PRAGMA that sets something or acts, and every function outside a
// list of ordinary ones (load_extension loads code into the program, and
// fts3_tokenizer hands out and calls through a code address). A statement
// that can only be prepared after an earlier one ran (a table made first)
// is checked when it is prepared to run, and its refusal rolls back what
// ran before it.
TypedSqlResult runTypedSql(const Database &till, const QString &text, const TypedSqlLimits &limits = {});

// Why `statement` may not run as typed SQL on `engine`; empty when it may.
// The checks made on the text, by its words outside comments and quotes:
// - transaction control (BEGIN, START, COMMIT, END, ROLLBACK, ABORT,
//   SAVEPOINT, RELEASE): the run's transaction is the program's;
// - COPY: rows come to the program a few at a time, never a whole table;
// - session and role changes (SET, RESET, DISCARD, DEALLOCATE, PREPARE,
//   LISTEN, UNLISTEN, NOTIFY, LOAD, set_config() and pg_notify(); ALTER,
//   CREATE or DROP of a ROLE, USER or GROUP, REASSIGN, ALTER DATABASE,
//   ALTER SYSTEM), and ending other sessions (pg_terminate_backend(),
//   pg_cancel_backend());
// - temporary tables and other temporary objects (CREATE TEMP ...,
//   SELECT ... INTO TEMP, pg_temp, SQLite's temp schema);
// - procedural code that could run the above out of sight (DO, CREATE
//   FUNCTION or PROCEDURE);
// - on SQLite, ATTACH, DETACH and VACUUM INTO;
// - a NUL character, after which a driver would read no further.
QString typedSqlRefusal(Engine engine, const QString &statement);

// The maintenance buttons: "BAKIM-1" writes the log into the database and
// empties it, "BAKIM-2" gives the space of deleted rows back.
enum class Maintenance { Checkpoint, Vacuum };

// The statement each runs on the engine, as the editor shows it.
QString maintenanceStatement(Engine engine, Maintenance kind);

// Runs it, outside any transaction (neither engine allows one around it).
// Throws DbError.
void runMaintenance(Database &db, Maintenance kind);

} // namespace jux
