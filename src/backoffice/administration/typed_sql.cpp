#include "backoffice/administration/typed_sql.h"

#include "core/db/db_error.h"
#include "core/db/transaction.h"

#include <QRegularExpression>
#include <QSqlDriver>

#include <sqlite3.h>

namespace jux {

namespace {

// The statement's text with its comments and quoted texts blanked out, so
// that its words can be read.
QString wordsOnly(const QString &statement)
{
    QString out = statement;
    qsizetype i = 0;
    auto blank = [&out](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < out.size(); ++k)
            out[k] = u' ';
    };
    while (i < out.size()) {
        const QChar c = statement.at(i);
        const QChar next = i + 1 < statement.size() ? statement.at(i + 1) : QChar();
        qsizetype end = i + 1;
        if (c == u'-' && next == u'-') {
            const qsizetype eol = statement.indexOf(u'\n', i);
            end = eol < 0 ? statement.size() : eol;
        } else if (c == u'/' && next == u'*') {
            const qsizetype close = statement.indexOf(QStringLiteral("*/"), i + 2);
            end = close < 0 ? statement.size() : close + 2;
        } else if (c == u'\'' || c == u'"') {
            qsizetype k = i + 1;
            while (k < statement.size()) {
                if (statement.at(k) == c) {
                    if (k + 1 < statement.size() && statement.at(k + 1) == c) {
                        k += 2;
                        continue;
                    }
                    break;
                }
                ++k;
            }
            end = qMin(k + 1, statement.size());
        } else {
            ++i;
            continue;
        }
        blank(i, end);
        i = end;
    }
    return out;
}

// What the authorizer refused, for the log and the error.
struct Refusal
{
    QString reason;
};

int authorize(void *state, int action, const char *first, const char *second, const char *, const char *)
{
    auto *refusal = static_cast<Refusal *>(state);
    switch (action) {
    case SQLITE_ATTACH:
        refusal->reason = QStringLiteral("ATTACH refused: typed SQL stays within this database's file (%1)")
                              .arg(QString::fromUtf8(first ? first : ""));
        return SQLITE_DENY;
    case SQLITE_DETACH:
        refusal->reason = QStringLiteral("DETACH refused: typed SQL stays within this database's file");
        return SQLITE_DENY;
    case SQLITE_FUNCTION:
        // For a function the name is the second text.
        if (second && qstricmp(second, "load_extension") == 0) {
            refusal->reason = QStringLiteral("load_extension refused: typed SQL loads no code");
            return SQLITE_DENY;
        }
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

// The authorizer, set on the SQLite connection for as long as it lives.
class SqliteAuthorizer
{
public:
    SqliteAuthorizer(Database &db, Refusal *refusal)
    {
        if (db.engine() != Engine::Sqlite || !db.handle().driver())
            return;
        const QVariant handle = db.handle().driver()->handle();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
            return;
        m_handle = *static_cast<sqlite3 *const *>(handle.constData());
        if (m_handle)
            sqlite3_set_authorizer(m_handle, &authorize, refusal);
    }
    ~SqliteAuthorizer()
    {
        if (m_handle)
            sqlite3_set_authorizer(m_handle, nullptr, nullptr);
    }
    SqliteAuthorizer(const SqliteAuthorizer &) = delete;
    SqliteAuthorizer &operator=(const SqliteAuthorizer &) = delete;
    bool installed() const { return m_handle != nullptr; }

private:
    sqlite3 *m_handle = nullptr;
};

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The end of a quoted text or name opened at `from` (its quote), just past
// the closing quote; a doubled quote stands for itself, and with
// `backslashes` a backslash escapes the next character.
qsizetype endOfQuoted(const QString &s, qsizetype from, QChar quote, bool backslashes)
{
    qsizetype i = from + 1;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (backslashes && c == u'\\') {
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
            i = endOfQuoted(text, i, c, escapes);
            hasCode = true;
        } else if (c == u'"') {
            i = endOfQuoted(text, i, c, false);
            hasCode = true;
        } else if (c == u'$' && !afterName) {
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
    finish(text.size());
    return out;
}

QString typedSqlRefusal(Engine engine, const QString &statement)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z_]+"));
    const QString words = wordsOnly(statement);
    const QString first = word.match(words).captured(0).toUpper();
    static const QStringList transactionControl = {
        QStringLiteral("BEGIN"),    QStringLiteral("START"),   QStringLiteral("COMMIT"),
        QStringLiteral("END"),      QStringLiteral("ROLLBACK"), QStringLiteral("ABORT"),
        QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE")};
    if (transactionControl.contains(first))
        return QStringLiteral("%1 refused: typed SQL runs in the program's own transaction").arg(first);
    if (engine == Engine::Sqlite && first == QLatin1String("VACUUM")) {
        static const QRegularExpression into(QStringLiteral("\\bINTO\\b"), QRegularExpression::CaseInsensitiveOption);
        if (into.match(words).hasMatch())
            return QStringLiteral("VACUUM INTO refused: typed SQL writes no copy of the database");
    }
    return QString();
}

void runTypedSql(Database &db, const QString &text)
{
    const QStringList statements = splitSqlStatements(text);
    for (const QString &statement : statements) {
        const QString refused = typedSqlRefusal(db.engine(), statement);
        if (!refused.isEmpty()) {
            db.log(QStringLiteral("%1\n%2").arg(refused, statement));
            throw DbError(refused);
        }
    }
    Transaction t(db);
    Refusal refusal;
    SqliteAuthorizer authorizer(db, &refusal);
    if (db.engine() == Engine::Sqlite && !authorizer.installed())
        throw DbError(QStringLiteral("typed SQL refused: the SQLite connection offers no handle for its authorizer"));
    for (const QString &statement : statements) {
        try {
            db.execute(statement);
        } catch (const DbError &) {
            if (refusal.reason.isEmpty())
                throw;
            db.log(refusal.reason);
            throw DbError(refusal.reason);
        }
    }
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
