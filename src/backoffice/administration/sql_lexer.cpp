/*
 * Splits one line of SQL into positioned tokens by SQLite's or PostgreSQL's reading rules. An
 * unfinished block comment, quoted text or quoted name is carried into the next line through
 * m_state. read first finishes whatever the previous line left open, then scans the rest character
 * by character. continueQuoted and continueComment return the position just past the close, or the
 * line's length when the construct stays open. They reset m_state only when they find the end.
 */
#include "backoffice/administration/sql_lexer.h"

namespace jux {

namespace {

// Both engines take letters, "_" and every character beyond ASCII into
// names, and also digits and "$" after the first.
bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_' || c.unicode() >= 0x80;
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || c.isDigit() || c == u'$';
}

// A dollar quote's tag: a name without "$".
bool isTagChar(QChar c, bool first)
{
    return isNameStart(c) || (!first && c.isDigit());
}

// Returns a null QChar past the end, so look-aheads need no bounds check.
QChar at(const QString &s, qsizetype i)
{
    return i < s.size() ? s.at(i) : QChar();
}

} // namespace

qsizetype SqlLexer::continueQuoted(const QString &s, qsizetype from)
{
    const QString close = m_state.close;
    // A close longer than one character can only be a dollar tag such as "$fn$".
    if (close.size() > 1) {
        // $tag$: nothing inside counts until the same tag again.
        const qsizetype end = s.indexOf(close, from);
        // Without the tag, the rest of the line is text, and the state carries it into the next
        // line.
        if (end < 0)
            return s.size();
        m_state = {};
        return end + close.size();
    }
    const QChar quote = close.at(0);
    qsizetype i = from;
    while (i < s.size()) {
        const QChar c = s.at(i);
        // Only for E'' texts: a backslash skips the next character, so the quote in E'it\'s' after
        // the backslash does not end it.
        if (m_state.backslashes && c == u'\\') {
            i += 2;
            continue;
        }
        if (c == quote) {
            // SQLite's [name] ends at its first "]".
            if (quote != u']' && at(s, i + 1) == quote) {
                i += 2;
                continue;
            }
            m_state = {};
            return i + 1;
        }
        ++i;
    }
    return s.size();
}

qsizetype SqlLexer::continueComment(const QString &s, qsizetype from)
{
    qsizetype i = from;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c == u'*' && at(s, i + 1) == u'/') {
            i += 2;
            if (--m_state.depth == 0) {
                m_state = {};
                return i;
            }
            continue;
        }
        if (m_engine == Engine::Postgres && c == u'/' && at(s, i + 1) == u'*') {
            ++m_state.depth;
            i += 2;
            continue;
        }
        ++i;
    }
    return s.size();
}

QList<SqlToken> SqlLexer::read(const QString &s)
{
    QList<SqlToken> out;
    const bool pg = m_engine == Engine::Postgres;
    auto add = [&out, &s](SqlToken::Kind kind, qsizetype start, qsizetype end) {
        SqlToken t;
        t.kind = kind;
        t.start = start;
        t.length = end - start;
        // Words carry their text. Quoted names carry the name without its quotes: "a""b" gives
        // a"b, while [x] gives x, with nothing undoubled.
        if (kind == SqlToken::Kind::Word) {
            t.text = s.mid(start, end - start);
        } else if (kind == SqlToken::Kind::QuotedName && end - start >= 2) {
            // The name inside its quotes, a doubled quote as one.
            const QChar open = s.at(start);
            const QChar close = open == u'[' ? QChar(u']') : open;
            t.text = s.mid(start + 1, end - start - 2);
            if (open != u'[')
                t.text.replace(QString(2, close), QString(close));
        }
        out << t;
    };
    // A quoted text or name opened at `open` (its quote), or a prefix
    // before it; the token runs from `start`.
    auto quoted = [&](qsizetype start, qsizetype open, const QString &close, SqlToken::Kind kind, bool backslashes) {
        // The state is set before scanning, so a line that ends inside the quote leaves it open.
        m_state.in = SqlLexState::In::Quoted;
        m_state.close = close;
        m_state.backslashes = backslashes;
        m_state.quoted = kind;
        const qsizetype end = continueQuoted(s, open + 1);
        add(kind, start, end);
        return end;
    };

    qsizetype i = 0;
    if (m_state.in == SqlLexState::In::Comment) {
        i = continueComment(s, 0);
        add(SqlToken::Kind::Comment, 0, i);
    } else if (m_state.in == SqlLexState::In::Quoted) {
        const SqlToken::Kind kind = m_state.quoted;
        i = continueQuoted(s, 0);
        add(kind, 0, i);
    }
    while (i < s.size()) {
        const QChar c = s.at(i);
        const QChar next = at(s, i + 1);
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < s.size() && s.at(i).isSpace())
                ++i;
            add(SqlToken::Kind::Space, start, i);
        } else if (c == u'-' && next == u'-') {
            // A "--" comment runs to the end of the line and leaves no state behind.
            const qsizetype eol = s.indexOf(u'\n', i);
            i = eol < 0 ? s.size() : eol;
            add(SqlToken::Kind::Comment, start, i);
        } else if (c == u'/' && next == u'*') {
            m_state.in = SqlLexState::In::Comment;
            m_state.depth = 1;
            i = continueComment(s, i + 2);
            add(SqlToken::Kind::Comment, start, i);
        } else if (c == u'\'') {
            i = quoted(start, i, QStringLiteral("'"), SqlToken::Kind::Text, false);
        } else if (c == u'"') {
            i = quoted(start, i, QStringLiteral("\""), SqlToken::Kind::QuotedName, false);
        } else if (!pg && c == u'[') {
            i = quoted(start, i, QStringLiteral("]"), SqlToken::Kind::QuotedName, false);
        } else if (!pg && c == u'`') {
            i = quoted(start, i, QStringLiteral("`"), SqlToken::Kind::QuotedName, false);
        } else if (c == u'$') {
            qsizetype j = i + 1;
            if (pg && next.isDigit()) {
                // $1: a parameter.
                while (j < s.size() && s.at(j).isDigit())
                    ++j;
                add(SqlToken::Kind::Other, start, j);
                i = j;
                continue;
            }
            if (!pg) {
                // $name: a parameter.
                while (j < s.size() && (isNameChar(s.at(j)) || s.at(j) == u':'))
                    ++j;
                add(SqlToken::Kind::Other, start, j);
                i = j;
                continue;
            }
            // Under PostgreSQL, a dollar quote is "$", an optional tag, then "$": "$$" or
            // "$body$". The close is that same string, both dollars included.
            while (j < s.size() && isTagChar(s.at(j), j == i + 1))
                ++j;
            if (at(s, j) == u'$') {
                i = quoted(start, j, s.mid(i, j - i + 1), SqlToken::Kind::Text, false);
            } else {
                // A "$" not followed by a complete tag is a one-character Other token.
                add(SqlToken::Kind::Other, start, i + 1);
                ++i;
            }
        } else if (isNameStart(c)) {
            qsizetype j = i;
            while (j < s.size() && isNameChar(s.at(j)))
                ++j;
            const QChar after = at(s, j);
            // Prefixes count only when the word before the quote is a single letter: E'..' and
            // X'..' are texts, but xe'..' is a word and then a text.
            const QChar letter = j - i == 1 ? c.toUpper() : QChar();
            // Only PostgreSQL's E'' texts honour backslashes.
            if (after == u'\'' && pg && letter == u'E') {
                i = quoted(start, j, QStringLiteral("'"), SqlToken::Kind::Text, true);
            } else if (after == u'\'' && (letter == u'X' || (pg && (letter == u'B' || letter == u'N')))) {
                i = quoted(start, j, QStringLiteral("'"), SqlToken::Kind::Text, false);
            } else if (pg && letter == u'U' && after == u'&' && (at(s, j + 1) == u'\'' || at(s, j + 1) == u'"')) {
                const bool name = at(s, j + 1) == u'"';
                i = quoted(start, j + 1, name ? QStringLiteral("\"") : QStringLiteral("'"),
                           name ? SqlToken::Kind::QuotedName : SqlToken::Kind::Text, false);
            } else {
                add(SqlToken::Kind::Word, start, j);
                i = j;
            }
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            qsizetype j = i + 1;
            // Digits then letters, dots and "_" form one token: "1e10", "0x1F", "1_000" and "3.14"
            // each stay whole.
            while (j < s.size() && (s.at(j).isLetterOrNumber() || s.at(j) == u'.' || s.at(j) == u'_'))
                ++j;
            add(SqlToken::Kind::Other, start, j);
            i = j;
        } else if (c == u';') {
            add(SqlToken::Kind::Semicolon, start, i + 1);
            ++i;
        } else {
            // Any other character becomes its own one-character token.
            add(SqlToken::Kind::Other, start, i + 1);
            ++i;
        }
    }
    return out;
}

} // namespace jux
