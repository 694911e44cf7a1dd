#pragma once

#include "core/db/database.h"

#include <QStringList>

namespace jux {

// SQL typed by an administrator, split into its statements: at semicolons
// outside quoted texts ('...', E'...' with backslash escapes), quoted names
// ("..."), dollar-quoted bodies ($$...$$, $tag$...$tag$), "--" comments and
// /* */ comments. Each statement keeps its text, comments included, without
// the blanks around it; pieces holding nothing but blanks and comments are
// left out. An unclosed quote runs to the end, so that the database reports
// it rather than a half statement.
QStringList splitSqlStatements(const QString &text);

// Runs the statements of `text` in one transaction: all of them or, when
// one fails, none (DbError).
//
// The transaction is the program's: a statement that would end or split it
// (BEGIN, START, COMMIT, END, ROLLBACK, ABORT, SAVEPOINT, RELEASE) refuses
// the whole text before any statement runs. On SQLite the statements run
// under an authorizer that refuses what reaches past this database's file:
// ATTACH and DETACH (a new file anywhere the program may write), VACUUM
// INTO (a copy of every row in such a file) and loading extensions (code
// run inside the program). A refusal is a DbError whose detail, also
// written to the log, names the reason.
void runTypedSql(Database &db, const QString &text);

// Why `statement` may not run as typed SQL on `engine`; empty when it may.
// The checks made on the text before anything runs.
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
