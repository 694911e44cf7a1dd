/*
 * Splits SQL text into statements by walking the lexer's code tokens once and asking an end
 * tracker for the engine whether each semicolon closes the statement. The tracker keeps its state
 * across tokens and resets itself after each end, so one instance serves the whole text. On
 * PostgreSQL, splitSqlStatements() also feeds the tracker the brackets it meets. codeTokens()
 * reads one statement from a fresh lexer state, so its token offsets count from that statement's
 * own start.
 */
#include "backoffice/administration/sql_statements.h"

namespace jux {

namespace {

bool isWord(const SqlToken &t, const char *word)
{
    return t.kind == SqlToken::Kind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Whether a semicolon ends the statement or belongs to a body inside it,
// told by next() for each code token and semicolon in turn.
//
// SQLite's own rule (the one sqlite3_complete() follows): in CREATE
// [TEMP] TRIGGER a semicolon ends the statement only after "; END".
class SqliteEnd
{
public:
    // Returns true only for a semicolon that ends the statement. Trace of "CREATE TRIGGER t AFTER
    // INSERT ON a BEGIN DELETE FROM b; END;": CREATE gives Create, TRIGGER gives Trigger, the
    // first semicolon gives Semi and false, END gives End, and the last semicolon restarts and
    // returns true.
    bool next(const SqlToken &t)
    {
        const bool semi = t.kind == SqlToken::Kind::Semicolon;
        switch (m_state) {
        case State::Start:
        case State::Explain:
            if (semi)
                return restart();
            // CREATE is looked for after EXPLAIN too, so an explained trigger keeps its body
            // whole; other words after EXPLAIN leave the state at Explain.
            if (isWord(t, "CREATE"))
                m_state = State::Create;
            else if (m_state == State::Start)
                m_state = isWord(t, "EXPLAIN") ? State::Explain : State::Normal;
            return false;
        case State::Normal:
            return semi ? restart() : false;
        case State::Create:
            if (semi)
                return restart();
            // TEMP or TEMPORARY keep the state at Create; any other word but TRIGGER makes it an
            // ordinary statement.
            if (isWord(t, "TRIGGER"))
                m_state = State::Trigger;
            else if (!isWord(t, "TEMP") && !isWord(t, "TEMPORARY"))
                m_state = State::Normal;
            return false;
        case State::Trigger:
            if (semi)
                m_state = State::Semi;
            return false;
        case State::Semi:
            // A second semicolon in a row stays in Semi, so "; ; END;" still ends at the semicolon
            // after END.
            if (!semi)
                m_state = isWord(t, "END") ? State::End : State::Trigger;
            return false;
        case State::End:
            if (semi)
                return restart();
            // A token after END that is not a semicolon means that END was inside the body, which
            // goes on.
            m_state = State::Trigger;
            return false;
        }
        return false;
    }

private:
    enum class State { Start, Normal, Explain, Create, Trigger, Semi, End };
    bool restart()
    {
        m_state = State::Start;
        return true;
    }
    State m_state = State::Start;
};

// PostgreSQL's rule as psql applies it: in CREATE [OR REPLACE] FUNCTION or
// PROCEDURE, BEGIN (ATOMIC) ... END outside brackets holds its semicolons,
// and so does a CASE ... END inside it.
class PostgresEnd
{
public:
    bool next(const SqlToken &t)
    {
        // Semicolons inside an open body return false; an ending one resets heads, depth and
        // bracket count for the next statement.
        if (t.kind == SqlToken::Kind::Semicolon) {
            if (m_depth > 0)
                return false;
            *this = PostgresEnd();
            return true;
        }
        if (t.kind != SqlToken::Kind::Word)
            return false;
        if (m_heads.size() < 4)
            m_heads << t.text.toUpper();
        // Inside brackets, BEGIN, CASE and END are not counted. For "CREATE FUNCTION f() RETURNS
        // int BEGIN ATOMIC SELECT 1; END;", BEGIN gives depth 1, the semicolon returns false, END
        // gives 0 and the last semicolon ends the statement.
        if (!routine() || m_brackets > 0)
            return false;
        // CASE is counted only inside a body, where its own END would otherwise close the body
        // early.
        if (isWord(t, "BEGIN"))
            ++m_depth;
        else if (isWord(t, "CASE") && m_depth > 0)
            ++m_depth;
        else if (isWord(t, "END") && m_depth > 0)
            --m_depth;
        return false;
    }
    void bracket(QChar c)
    {
        // Other characters are ignored, and a ")" with no open bracket leaves the count at zero.
        if (c == u'(')
            ++m_brackets;
        else if (c == u')' && m_brackets > 0)
            --m_brackets;
    }

private:
    bool routine() const
    {
        auto is = [this](int i, const char *w) { return m_heads.size() > i && m_heads.at(i) == QLatin1String(w); };
        return is(0, "CREATE")
            && (is(1, "FUNCTION") || is(1, "PROCEDURE")
                || (is(1, "OR") && is(2, "REPLACE") && (is(3, "FUNCTION") || is(3, "PROCEDURE"))));
    }
    QStringList m_heads;
    int m_depth = 0;
    int m_brackets = 0;
};

} // namespace

QStringList splitSqlStatements(Engine engine, const QString &text)
{
    const QList<SqlToken> tokens = SqlLexer(engine).read(text);
    SqliteEnd sqliteEnd;
    PostgresEnd postgresEnd;
    QStringList out;
    qsizetype start = 0;
    bool hasCode = false;
    // Appends the trimmed text from start up to end only when a code token was seen since the last
    // end. Start then moves past end, which drops the semicolon: "SELECT 1; ; SELECT 2" gives
    // "SELECT 1" and "SELECT 2", and the empty middle piece is skipped.
    auto finish = [&](qsizetype end) {
        if (hasCode)
            out << text.mid(start, end - start).trimmed();
        start = end + 1;
        hasCode = false;
    };
    for (const SqlToken &t : tokens) {
        // Blanks and comments are skipped here but stay in the output, since statements are cut by
        // offsets; a comment before a statement goes with it.
        if (!t.isCode())
            continue;
        bool ends = false;
        if (engine == Engine::Postgres) {
            if (t.kind == SqlToken::Kind::Other && t.length == 1)
                postgresEnd.bracket(text.at(t.start));
            ends = postgresEnd.next(t);
        } else {
            ends = sqliteEnd.next(t);
        }
        if (ends)
            finish(t.start);
        else
            hasCode = true;
    }
    // The text after the last ending semicolon is the final statement, ending at the text's end.
    finish(text.size());
    return out;
}

QList<SqlToken> codeTokens(Engine engine, const QString &statement)
{
    QList<SqlToken> out;
    for (const SqlToken &t : SqlLexer(engine).read(statement)) {
        if (t.isCode())
            out << t;
    }
    return out;
}

} // namespace jux
