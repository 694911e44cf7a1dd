#pragma once

#include "core/db/database.h"

#include <QDateTime>
#include <QStringList>

namespace jux {

// Everything that differs between SQLite and PostgreSQL lives here: the
// schema's few engine-specific tokens, creating a database, and the
// functions that have no common spelling.
namespace Dialect {

// Turns the portable schema text into the engine's own:
//   %ID%           identity primary key column
//   %BLOB%         binary column
//   %ZAMAN(d, t)%  date-time from a date column and a HH:mm:ss text column
//   %GUN(d)%       the date of a date or date-time column (a time dropped)
//   %YIL(d)%, %AY(d)%  its year and month as integers
//   %AY2(d)%       its month as a two-digit text ("01" .. "12")
QString render(const QString &portableSql, Engine engine);

// Splits a script into statements at semicolons that end a line;
// "--" comment lines are dropped.
QStringList statements(const QString &script);

// Creates every table and view of db/ in an empty database.
void applySchema(Database &db);

// Loads a named data set of db/data/ ("demo", "minimal").
void loadDataSet(Database &db, const QString &name);

// Runs a script from the resources (":/db/...") statement by statement.
void runScript(Database &db, const QString &resourcePath);

// Creates a PostgreSQL database with Turkish ordering; `admin` is a
// connection to another database of the same server.
void createPostgresDatabase(Database &admin, const QString &name);
void dropPostgresDatabase(Database &admin, const QString &name);

// The database server's clock, to the second (SQLite: this machine's). Used
// where terminals compare times with each other's, whose own clocks may
// disagree.
QDateTime serverTime(Database &db);
// The statement serverTime() runs, for work that reads the time with other
// rows (one field, s: seconds since the epoch, UTC).
QString serverTimeSql(Engine engine);

// Names of every table of the schema, in creation order.
QStringList tableNames();

// Names of the indexes the database holds, in lower case.
QStringList indexNames(Database &db);

} // namespace Dialect
} // namespace jux
