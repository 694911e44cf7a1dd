#pragma once

#include <QString>

class QSqlDatabase;
struct sqlite3;

namespace jux {

// The SQLite connection under a database opened with Qt's QSQLITE driver;
// nullptr for any other.
sqlite3 *sqliteConnection(const QSqlDatabase &db);

// Takes from ordinary SQL on this connection what can harm the database
// file or the program: SQLITE_DBCONFIG_DEFENSIVE (no PRAGMA
// writable_schema, which edits the schema's own rows and can leave a file
// that no longer opens; no journal_mode=OFF, no writes to shadow tables or
// pages), and the two-argument fts3_tokenizer() of this system's SQLite,
// which makes the program call through a pointer the SQL names. The
// program needs neither. Empty when done, else why it could not be.
QString makeSqliteDefensive(sqlite3 *db);

} // namespace jux
