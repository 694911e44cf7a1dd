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
void runTypedSql(Database &db, const QString &text);

// The maintenance buttons: "BAKIM-1" writes the log into the database and
// empties it, "BAKIM-2" gives the space of deleted rows back.
enum class Maintenance { Checkpoint, Vacuum };

// The statement each runs on the engine, as the editor shows it.
QString maintenanceStatement(Engine engine, Maintenance kind);

// Runs it, outside any transaction (neither engine allows one around it).
// Throws DbError.
void runMaintenance(Database &db, Maintenance kind);

} // namespace jux
