#pragma once

#include "backoffice/administration/sql_lexer.h"

#include <QStringList>

namespace jux {

// SQL typed by an administrator, split into its statements where the
// engine itself ends them: at semicolons outside comments, quoted texts and
// quoted names (as SqlLexer reads them for the engine), and outside the
// bodies whose semicolons belong to the statement: on SQLite those of
// CREATE TRIGGER ... BEGIN ... END, on PostgreSQL those of CREATE FUNCTION
// or PROCEDURE ... BEGIN ATOMIC ... END (psql's rule). Each statement keeps
// its text, comments included, without the blanks around it; pieces holding
// nothing but blanks and comments are left out. A comment, text or name
// that is not closed runs to the end, so that the database reports it
// rather than a half statement.
QStringList splitSqlStatements(Engine engine, const QString &text);

// The tokens of one statement that the engine runs: no blanks, no comments.
QList<SqlToken> codeTokens(Engine engine, const QString &statement);

} // namespace jux
