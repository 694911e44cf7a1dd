/*
 * Cuts administrator-typed SQL into statements with a single forward scan. The scan steps over
 * comments, quoted texts, quoted names and dollar-quoted bodies, so their semicolons do not split
 * a statement. The pieces then run in order inside one Transaction, committed only after the last
 * one. The maintenance helpers choose a statement by engine and refuse to run while the connection
 * is inside a transaction.
 */
#include "backoffice/typed_sql.h"

#include "core/db/db_error.h"
#include "core/db/transaction.h"

#include <QRegularExpression>

namespace jux {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The end of a quoted text or name opened at `from` (its quote), just past
// the closing quote; a doubled quote stands for itself, and with
// `backslashes` a backslash escapes the next character.
qsizetype endOfQuoted(const QString &s, qsizetype from, QChar quote, bool backslashes)
{
    // The scan starts past the opening quote; for 'it''s' from 0, the doubled quote at 3 is
    // stepped over and the close at 6 gives 7.
    qsizetype i = from + 1;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (backslashes && c == u'\\') {
            // A backslash last in the text pushes i past the end; the loop stops and the text's
            // size is returned.
            i += 2;
            continue;
        }
        if (c == quote) {
            if (i + 1 < s.size() && s.at(i + 1) == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size();
}

} // namespace

QStringList splitSqlStatements(const QString &text)
{
    static const QRegularExpression dollarTag(QStringLiteral("\\$([A-Za-z_][A-Za-z0-9_]*)?\\$"));
    QStringList out;
    qsizetype start = 0;
    bool hasCode = false;   // the statement so far holds more than blanks and comments
    // Each piece runs from start up to end, with the semicolon at end left out; hasCode decides
    // whether it is kept at all.
    auto finish = [&](qsizetype end) {
        if (hasCode)
            out << text.mid(start, end - start).trimmed();
        start = end + 1;
        hasCode = false;
    };
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        const bool afterName = i > 0 && isNameChar(text.at(i - 1));
        if (c == u'-' && next == u'-') {
            const qsizetype eol = text.indexOf(u'\n', i);
            i = eol < 0 ? text.size() : eol + 1;
        } else if (c == u'/' && next == u'*') {
            const qsizetype close = text.indexOf(QStringLiteral("*/"), i + 2);
            i = close < 0 ? text.size() : close + 2;
        } else if (c == u'\'') {
            // E'...' takes backslash escapes; the E is part of the text.
            const bool escapes = i > 0 && (text.at(i - 1) == u'E' || text.at(i - 1) == u'e')
                && !(i > 1 && isNameChar(text.at(i - 2)));
            // The E counts only when no name character comes before it, so a word merely ending in
            // e just before a quote does not turn on backslash escapes.
            i = endOfQuoted(text, i, c, escapes);
            hasCode = true;
        } else if (c == u'"') {
            i = endOfQuoted(text, i, c, false);
            hasCode = true;
        } else if (c == u'$' && !afterName) {
            // A $ that opens no tag, such as $1, is ordinary text; a tag such as $fn$ makes the
            // scan jump to just past the next identical $fn$.
            const auto m = dollarTag.match(text, i, QRegularExpression::NormalMatch,
                                           QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch()) {
                const qsizetype close = text.indexOf(m.captured(0), i + m.capturedLength());
                i = close < 0 ? text.size() : close + m.capturedLength();
            } else {
                ++i;
            }
            hasCode = true;
        } else if (c == u';') {
            finish(i);
            ++i;
        } else {
            if (!c.isSpace())
                hasCode = true;
            ++i;
        }
    }
    // Text after the last semicolon forms the final piece.
    finish(text.size());
    return out;
}

void runTypedSql(Database &db, const QString &text)
{
    const QStringList statements = splitSqlStatements(text);
    Transaction t(db);
    for (const QString &statement : statements)
        db.execute(statement);
    t.commit();
}

QString maintenanceStatement(Engine engine, Maintenance kind)
{
    if (kind == Maintenance::Vacuum)
        return QStringLiteral("VACUUM");
    return engine == Engine::Postgres ? QStringLiteral("CHECKPOINT") : QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)");
}

void runMaintenance(Database &db, Maintenance kind)
{
    if (db.inTransaction())
        throw DbError(QStringLiteral("maintenance cannot run inside a transaction"));
    db.execute(maintenanceStatement(db.engine(), kind));
}

} // namespace jux
