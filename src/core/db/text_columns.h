#pragma once

#include <QHash>
#include <QString>

namespace jux {

// Texts reach both engines in the same form. PostgreSQL refuses a text
// longer than its column and cannot hold a NUL character, while SQLite
// stores either without a word; so every text is stored without NUL and
// cut to its column's width, and both engines keep the same thing.
//
// The widths come from the schema in db/, the one place that declares them
// (the Genius3 stand-in's included, db/genius3).
// Query applies the rule by itself to every text it binds (see
// textColumnsOf), so a writer needs to do nothing of its own.

// The declared width of `table`.`column` (names without regard to case);
// 0 for a column without a width (numbers, dates) or one the schema does
// not know.
int columnWidth(const QString &table, const QString &column);

// What the schema declares a column to hold, for editors that write into
// it without Query (the grids): a value of the wrong kind is stored by
// SQLite as it comes and refused by PostgreSQL.
enum class ColumnKind {
    Other,     // unknown column, binary
    Text,      // VARCHAR: cut to columnWidth
    Flag,      // SMALLINT, which this schema keeps for flags of 0 or 1
    Whole,     // INTEGER, BIGINT, identity
    Number,    // DOUBLE PRECISION, NUMERIC
    DateTime,  // TIMESTAMP
};
ColumnKind columnKind(const QString &table, const QString &column);

// `text` as a column of `width` characters stores it: without NUL
// characters and, when width > 0, cut to width characters. A cut never
// splits a character made of two UTF-16 units.
QString storedText(const QString &text, int width);

// The text columns that the named parameters of a statement write into, as
// parameter name (lower case) -> width: the columns of
// "INSERT INTO t (c1, c2) VALUES (:a, :b)" and of "UPDATE t SET c1 = :a"
// whose value is a parameter of its own. Other statements and parameters
// (conditions, expressions) map to nothing.
QHash<QString, int> textColumnsOf(const QString &sql);

} // namespace jux
