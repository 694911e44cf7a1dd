#pragma once

#include "core/db/database.h"

#include <QList>
#include <QString>

namespace jux {

// A piece of SQL text as the database engine reads it.
struct SqlToken
{
    enum class Kind {
        Word,       // a key word or a plain name
        QuotedName, // "name", and on SQLite also [name] and `name`
        Text,       // a quoted text: '...', E'...', X'...', $tag$...$tag$
        Comment,    // -- to the line's end, or /* */
        Space,
        Semicolon,
        Other       // numbers, parameters, operators, brackets
    };
    Kind kind = Kind::Other;
    qsizetype start = 0;
    qsizetype length = 0;
    // A word as typed; a quoted name with its quotes taken off.
    QString text;

    bool isCode() const { return kind != Kind::Space && kind != Kind::Comment; }
};

// Where a reader stands at the end of a piece of text: in code, or inside
// a comment, quoted text or quoted name that goes on in the next piece (the
// editor reads its text line by line).
struct SqlLexState
{
    enum class In { Code, Comment, Quoted };
    In in = In::Code;
    // Comments opened and not yet closed; PostgreSQL nests them.
    int depth = 0;
    // What ends the quoted text or name: its quote, or the whole $tag$.
    QString close;
    // E'...': a backslash takes the next character as it is.
    bool backslashes = false;
    // Whether the token going on is a text or a name.
    SqlToken::Kind quoted = SqlToken::Kind::Text;

    bool operator==(const SqlLexState &) const = default;
};

// Reads SQL by the rules of the engine that will run it, so that what the
// program takes for a comment, a text or a name is what the engine takes
// for one:
// - PostgreSQL: /* */ comments nest; '...' texts take no backslash escapes
//   (standard_conforming_strings), E'...' texts do; $$...$$ and
//   $tag$...$tag$ quote texts, while $1 is a parameter; names in "...".
// - SQLite: /* */ comments do not nest; '...' texts; names in "...", [...]
//   and `...`.
// A doubled quote stands for itself in texts and names of both. A comment,
// text or name that is not closed runs to the end.
class SqlLexer
{
public:
    explicit SqlLexer(Engine engine, const SqlLexState &state = {}) : m_engine(engine), m_state(state) {}

    // The tokens of `text`, read on from where the last piece left off.
    QList<SqlToken> read(const QString &text);
    const SqlLexState &state() const { return m_state; }

private:
    qsizetype continueQuoted(const QString &s, qsizetype from);
    qsizetype continueComment(const QString &s, qsizetype from);

    Engine m_engine;
    SqlLexState m_state;
};

} // namespace jux
