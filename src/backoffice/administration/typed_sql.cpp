/*
 * Checks typed SQL and drives its run. runTypedSql() splits the text and refuses all of it if
 * typedSqlRefusal() finds any statement's code tokens forbidden. Only then does it open a separate
 * connection and hand the statements to the engine's runner. KeptRows holds what the runner
 * answers: begin() when a statement's columns arrive, then wantsRow() before each row and add()
 * for each row it keeps, within the limits. The maintenance functions stand apart, each mapping a
 * button to one statement run outside a transaction.
 */
#include "backoffice/administration/typed_sql.h"

#include "backoffice/administration/typed_sql_run.h"
#include "core/db/db_error.h"

namespace jux {

namespace {

using Kind = SqlToken::Kind;

// Out-of-range indices, negative ones included, give false, so callers may look ahead past the
// last token without checks.
bool isWord(const QList<SqlToken> &code, qsizetype i, const char *word)
{
    return i >= 0 && i < code.size() && code.at(i).kind == Kind::Word
        && code.at(i).text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isAnyWord(const QList<SqlToken> &code, qsizetype i, std::initializer_list<const char *> words)
{
    for (const char *w : words) {
        if (isWord(code, i, w))
            return true;
    }
    return false;
}

// A name as the engine takes it: an unquoted one folded to lower case.
QString nameAt(const QList<SqlToken> &code, qsizetype i)
{
    // An index outside the list, or a token that is neither a word nor a quoted name, gives an
    // empty name, which matches none of the names compared below. Quoted names keep their case, so
    // "PG_TEMP" is not pg_temp.
    if (i < 0 || i >= code.size())
        return QString();
    const SqlToken &t = code.at(i);
    if (t.kind == Kind::Word)
        return t.text.toLower();
    return t.kind == Kind::QuotedName ? t.text : QString();
}

bool isOpenBracket(const QList<SqlToken> &code, qsizetype i, const QString &statement)
{
    // Reads the token's first character from the statement, so the tokens must come from lexing
    // this same statement.
    return i < code.size() && code.at(i).kind == Kind::Other && statement.at(code.at(i).start) == u'(';
}

QString firstWords(const QList<SqlToken> &code, int n)
{
    QStringList words;
    // Stops at the first token that is not a word, so with n = 2, SET followed by a quoted name
    // gives just "SET".
    for (qsizetype i = 0; i < code.size() && i < n && code.at(i).kind == Kind::Word; ++i)
        words << code.at(i).text.toUpper();
    return words.join(u' ');
}

// The statement for the log, its quoted texts left out: a refused ALTER
// ROLE ... PASSWORD must not leave the password there.
QString forTheLog(Engine engine, const QString &statement)
{
    QString out;
    // Each Text token becomes '…'; every other token, blanks, comments and quoted names included,
    // is copied as written.
    for (const SqlToken &t : SqlLexer(engine).read(statement))
        out += t.kind == Kind::Text ? QStringLiteral("'…'") : statement.mid(t.start, t.length);
    return out;
}

} // namespace

QString typedSqlRefusal(Engine engine, const QString &statement)
{
    // Checked on the raw text before lexing, so a NUL anywhere, even in a comment or a text,
    // refuses the statement.
    if (statement.contains(QChar(0)))
        return QStringLiteral("NUL refused: typed SQL holds no NUL character, after which a driver reads no further");
    // The checks below return at the first match, so their order decides which reason is named.
    const QList<SqlToken> code = codeTokens(engine, statement);
    const bool pg = engine == Engine::Postgres;

    if (isAnyWord(code, 0, {"BEGIN", "START", "COMMIT", "END", "ROLLBACK", "ABORT", "SAVEPOINT", "RELEASE"}))
        return QStringLiteral("%1 refused: typed SQL runs in the program's own transaction, which only the program ends")
            .arg(code.first().text.toUpper());
    if (isWord(code, 0, "COPY"))
        return QStringLiteral("COPY refused: typed SQL takes rows a few at a time, never a table streamed whole");
    // SET and RESET name their second word too: "set search_path to x" is reported as "SET
    // SEARCH_PATH refused".
    if (isAnyWord(code, 0, {"SET", "RESET", "DISCARD", "DEALLOCATE", "PREPARE", "LISTEN", "UNLISTEN", "NOTIFY", "LOAD"}))
        return QStringLiteral("%1 refused: typed SQL changes nothing of its session")
            .arg(firstWords(code, isAnyWord(code, 0, {"SET", "RESET"}) ? 2 : 1));
    if (isAnyWord(code, 0, {"ALTER", "CREATE", "DROP"}) && isAnyWord(code, 1, {"ROLE", "USER", "GROUP"}))
        return QStringLiteral("%1 refused: typed SQL changes no role").arg(firstWords(code, 2));
    if (isWord(code, 0, "REASSIGN"))
        return QStringLiteral("REASSIGN refused: typed SQL changes no role");
    if (isWord(code, 0, "ALTER") && isAnyWord(code, 1, {"DATABASE", "SYSTEM"}))
        return QStringLiteral("%1 refused: typed SQL changes no database or server setting").arg(firstWords(code, 2));
    if (pg && isWord(code, 0, "DO"))
        return QStringLiteral("DO refused: typed SQL runs no procedural code, which could do out of sight what is "
                              "refused here");
    if (pg && isWord(code, 0, "CREATE")) {
        // The object kind stands at index 3 after CREATE OR REPLACE, else at 1; CREATE TABLE
        // passes here and reaches the loop below.
        const qsizetype kind = isWord(code, 1, "OR") && isWord(code, 2, "REPLACE") ? 3 : 1;
        if (isAnyWord(code, kind, {"FUNCTION", "PROCEDURE"}))
            return QStringLiteral("CREATE %1 refused: typed SQL makes no procedural code, which could do out of "
                                  "sight what is refused here")
                .arg(code.at(kind).text.toUpper());
    }
    if (!pg && isAnyWord(code, 0, {"ATTACH", "DETACH"}))
        return QStringLiteral("%1 refused: typed SQL stays within this database's file").arg(firstWords(code, 1));
    if (!pg && isWord(code, 0, "VACUUM")) {
        // INTO anywhere in a SQLite VACUUM refuses it.
        for (qsizetype i = 1; i < code.size(); ++i) {
            if (isWord(code, i, "INTO"))
                return QStringLiteral("VACUUM INTO refused: typed SQL writes no copy of the database");
        }
    }

    for (qsizetype i = 0; i < code.size(); ++i) {
        // CREATE [OR REPLACE] [GLOBAL | LOCAL] TEMP ..., SELECT ... INTO TEMP.
        if (isWord(code, i, "CREATE") || isWord(code, i, "INTO")) {
            qsizetype k = i + 1;
            // Any number of these modifiers, in any order, are skipped before TEMP. "CREATE OR
            // REPLACE TEMP VIEW v" reaches TEMP at k = 3 and is reported as "CREATE TEMP refused";
            // "SELECT 1 INTO TEMP t" as "INTO TEMP refused".
            while (isAnyWord(code, k, {"OR", "REPLACE", "GLOBAL", "LOCAL"}))
                ++k;
            if (isAnyWord(code, k, {"TEMP", "TEMPORARY"}))
                return QStringLiteral("%1 %2 refused: typed SQL makes no temporary objects, which would stand in for "
                                      "the database's own in a session")
                    .arg(code.at(i).text.toUpper(), code.at(k).text.toUpper());
        }
        const QString name = nameAt(code, i);
        // A name qualified by the session's own schema.
        const bool tempSchema = pg ? (name == QLatin1String("pg_temp") || name.startsWith(QLatin1String("pg_temp_")))
                                   : (name == QLatin1String("temp") && i + 1 < code.size()
                                      && statement.at(code.at(i + 1).start) == u'.');
        // On PostgreSQL, pg_temp and every pg_temp_ name count. On SQLite, temp counts only when
        // the next code token starts with a dot, so temp.t and TEMP.t are refused, while a table
        // named temp is not.
        if (tempSchema)
            return QStringLiteral("%1 refused: typed SQL makes no temporary objects, which would stand in for the "
                                  "database's own in a session")
                .arg(name);
        // These functions count only as calls, a name followed by "(": "SELECT
        // pg_cancel_backend(42)" is refused at i = 1, while a column named pg_notify is not.
        if (pg && isOpenBracket(code, i + 1, statement)) {
            static const QStringList sessionFunctions = {QStringLiteral("set_config"), QStringLiteral("pg_notify")};
            static const QStringList otherSessions = {QStringLiteral("pg_terminate_backend"),
                                                      QStringLiteral("pg_cancel_backend")};
            if (sessionFunctions.contains(name))
                return QStringLiteral("%1 refused: typed SQL changes nothing of its session").arg(name);
            if (otherSessions.contains(name))
                return QStringLiteral("%1 refused: typed SQL touches no other connection").arg(name);
        }
    }
    // Empty means no check matched, which is also the case for a statement with no code tokens.
    return QString();
}

void KeptRows::begin(const QStringList &columns)
{
    // Resets everything kept, so when a later statement begins with columns of its own, only its
    // rows remain.
    m_result.columns = columns;
    m_result.rows.clear();
    m_result.more = false;
    m_chars = 0;
}

bool KeptRows::wantsRow()
{
    // The character budget is checked before a row, so the last kept row may take the total past
    // allChars. The flag more is set only when a row beyond the limits is offered: with rows =
    // 1000, an answer of exactly 1000 rows leaves it false, and a 1001st sets it.
    if (m_result.rows.size() < m_limits.rows && m_chars < m_limits.allChars)
        return true;
    m_result.more = true;
    return false;
}

void KeptRows::add(QStringList row)
{
    for (QString &value : row) {
        // A cut value keeps valueChars characters plus the ellipsis, and that length is what
        // counts: a 5000-character value with valueChars 2000 adds 2001 to the total.
        if (value.size() > m_limits.valueChars) {
            value.truncate(m_limits.valueChars);
            value += u'…';
        }
        m_chars += value.size();
    }
    m_result.rows << row;
}

TypedSqlStopped statementTimedOut(const Database &own, const QString &statement, int limitMs)
{
    // The message for the person gives the limit in whole seconds, at least one: 60000 ms shows
    // 60, and 1500 and 500 both show 1.
    const QString detail = QStringLiteral("typed SQL stopped at its time limit of %1 ms\n%2").arg(limitMs).arg(statement);
    own.log(detail);
    return TypedSqlStopped(detail, QStringLiteral("Sorgu %1 saniyede bitmedi ve durduruldu; hiçbir değişiklik "
                                                  "kaydedilmedi.")
                                       .arg(qMax(1, limitMs / 1000)));
}

TypedSqlResult runTypedSql(const Database &till, const QString &text, const TypedSqlLimits &limits)
{
    const QStringList statements = splitSqlStatements(till.engine(), text);
    // Every statement is checked before any runs, so one refused statement refuses the whole text
    // before a connection is opened; the log gets the reason with quoted texts masked.
    for (const QString &statement : statements) {
        const QString refused = typedSqlRefusal(till.engine(), statement);
        if (!refused.isEmpty()) {
            till.log(QStringLiteral("%1\n%2").arg(refused, forTheLog(till.engine(), statement)));
            throw DbError(refused);
        }
    }
    // Text of nothing but blanks and comments returns an empty result without opening a
    // connection.
    if (statements.isEmpty())
        return {};
    // The new connection takes the till's log file and target; the till itself is only read for
    // its engine, log and target.
    Database own;
    own.setLogFile(till.logFile());
    if (!own.open(till.target()))
        throw TypedSqlStopped(QStringLiteral("typed SQL not run: no connection of its own: %1").arg(own.lastError()),
                              QStringLiteral("Veritabanına bağlanılamadı (%1); SQL çalıştırılmadı.")
                                  .arg(till.target().describe()));
    // Any engine other than SQLite goes to the PostgreSQL runner.
    return till.engine() == Engine::Sqlite ? runTypedSqlite(own, statements, limits)
                                           : runTypedPostgres(own, statements, limits);
}

QString maintenanceStatement(Engine engine, Maintenance kind)
{
    // VACUUM is the same statement on both engines; only the checkpoint differs.
    if (kind == Maintenance::Vacuum)
        return QStringLiteral("VACUUM");
    return engine == Engine::Postgres ? QStringLiteral("CHECKPOINT") : QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)");
}

void runMaintenance(Database &db, Maintenance kind)
{
    // Checked before executing, so nothing is sent while a transaction is open.
    if (db.inTransaction())
        throw DbError(QStringLiteral("maintenance cannot run inside a transaction"));
    db.execute(maintenanceStatement(db.engine(), kind));
}

} // namespace jux
