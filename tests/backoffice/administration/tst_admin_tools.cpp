// JUX_DB_TEST: the administration window's operations on both engines:
// typed SQL split and run all or nothing, the confirmation and code, the
// maintenance runs, the resets on a copy of the demo data, and a backup
// restored into a fresh database of the same engine.
#include "backoffice/administration/admin_gate.h"
#include "backoffice/administration/data_reset.h"
#include "backoffice/administration/database_backup.h"
#include "backoffice/administration/typed_sql.h"
#include "core/db/db_error.h"
#include "core/db/dialect.h"
#include "core/db/query.h"
#include "startup/password_pad_model.h"
#include "support/admin_code.h"
#include "support/cash_day.h"
#include "support/failing_writes.h"
#include "support/session_fixture.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>
#include <QRegularExpression>

#include <sys/stat.h>
#include <QtTest>

using namespace jux;
using jux::test::DbFixture;
using jux::test::SessionFixture;
using jux::test::failEvery;

namespace {

// The task-dialog answers this test queues for "Evet" and "Hayır"; confirmationAndCode uses 0 for
// a dialog closed without either.
constexpr int kEvet = 6;
constexpr int kHayir = 7;

// The name is pasted into the SQL, so callers pass "Q_Kasa WHERE ..." to count a filtered set.
// Returns -1 when no row comes back.
int rowsIn(Database &db, const QString &table)
{
    Query q(db, QStringLiteral("SELECT count(*) AS n FROM %1").arg(table));
    return q.exec().next() ? q.integer(QStringLiteral("n")) : -1;
}

// One entry per table of Dialect::tableNames(), so two such maps compare table by table and name
// the table that differs.
QMap<QString, int> rowCounts(Database &db)
{
    QMap<QString, int> out;
    for (const QString &t : Dialect::tableNames())
        out.insert(t, rowsIn(db, t));
    return out;
}

// The row counts of a backup once restored into a database of its own.
QMap<QString, int> restoredCounts(const DbFixture &source, const QString &file)
{
    // An SQLite backup is itself a database file, so it is opened directly without a restore.
    if (source.engine() == Engine::Sqlite) {
        Database copy;
        ConnectionTarget t;
        t.sqliteFile = file;
        if (!copy.open(t))
            qFatal("cannot open the backup: %s", qPrintable(copy.lastError()));
        return rowCounts(copy);
    }
    const ConnectionTarget admin = DbFixture::postgresAdminTarget();
    Database server;
    if (!server.open(admin))
        qFatal("cannot reach the test cluster: %s", qPrintable(server.lastError()));
    // A random 12-character suffix keeps concurrent runs on the same cluster from meeting.
    const QString name = QStringLiteral("restore_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    Dialect::createPostgresDatabase(server, name);
    QProcess restore;
    // --no-owner avoids needing the dump's roles, and --exit-on-error stops at the first failure
    // instead of leaving a partly filled copy.
    restore.start(QStringLiteral("pg_restore"),
                  {QStringLiteral("--no-owner"), QStringLiteral("--exit-on-error"), QStringLiteral("--host=") + admin.host,
                   QStringLiteral("--port=") + QString::number(admin.port), QStringLiteral("--username=") + admin.user,
                   QStringLiteral("--dbname=") + name, file});
    // Waits for up to two minutes.
    restore.waitForFinished(120000);
    QMap<QString, int> counts;
    // When the restore fails, the counts stay empty. The caller's comparison with the live counts
    // then fails, and pg_restore's stderr is in the log.
    if (restore.exitCode() == 0) {
        ConnectionTarget t = admin;
        t.database = name;
        Database copy;
        if (copy.open(t))
            counts = rowCounts(copy);
    } else {
        qWarning("pg_restore: %s", restore.readAllStandardError().constData());
    }
    // The scratch database is dropped whether or not the restore worked.
    Dialect::dropPostgresDatabase(server, name);
    return counts;
}

} // namespace

class TestAdminTools : public QObject
{
    Q_OBJECT

private slots:
    // The statements of a text, where the engine itself ends them.
    void splitsStatements_data()
    {
        // This column picks which engines this row is checked on in the loop of splitsStatements.
        QTest::addColumn<QString>("engines");   // "both", "sqlite" or "postgres"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("one without a semicolon") << "both" << "select 1" << QStringList{"select 1"};
        QTest::newRow("two, blanks around") << "both" << "  select 1 ;\n select 2;  " << QStringList{"select 1", "select 2"};
        QTest::newRow("semicolon on a line of its own") << "both" << "select 1\n;\nselect 2" << QStringList{"select 1", "select 2"};
        // The semicolon inside a quoted text ends nothing.
        QTest::newRow("semicolon in a text") << "both" << "insert into t values ('a;b'); select 2"
                                             << QStringList{"insert into t values ('a;b')", "select 2"};
        QTest::newRow("doubled quote in a text") << "both" << "select 'it''s; here'; select 2"
                                                 << QStringList{"select 'it''s; here'", "select 2"};
        QTest::newRow("backslash quote in an E text") << "postgres" << "select E'a\\';b'; select 2"
                                                      << QStringList{"select E'a\\';b'", "select 2"};
        QTest::newRow("backslash in a plain text") << "both" << "select 'a\\'; select 2" << QStringList{"select 'a\\'", "select 2"};
        QTest::newRow("semicolon in a quoted name") << "both" << "select \"a;b\" from t" << QStringList{"select \"a;b\" from t"};
        QTest::newRow("line comment") << "both" << "select 1 -- one; two\n; select 2"
                                      << QStringList{"select 1 -- one; two", "select 2"};
        QTest::newRow("block comment") << "both" << "/* a; b */ select 1; select 2"
                                       << QStringList{"/* a; b */ select 1", "select 2"};
        // A block comment may span lines; its semicolons are ignored, and it stays in its
        // statement's text.
        QTest::newRow("block comment over lines") << "both" << "select 1 /* a;\n b; */ ; select 2"
                                                  << QStringList{"select 1 /* a;\n b; */", "select 2"};
        QTest::newRow("dollar-quoted body") << "postgres" << "do $$ begin perform 1; end $$; select 2"
                                            << QStringList{"do $$ begin perform 1; end $$", "select 2"};
        QTest::newRow("tagged dollar quote") << "postgres" << "select $f$ a; $$ b; $f$; select 2"
                                             << QStringList{"select $f$ a; $$ b; $f$", "select 2"};
        QTest::newRow("positional parameter is no quote") << "both" << "select $1; select 2" << QStringList{"select $1", "select 2"};
        QTest::newRow("minus and slash are no comments") << "both" << "select 4-2/1; select 2"
                                                         << QStringList{"select 4-2/1", "select 2"};
        // Blank pieces between semicolons yield no statement.
        QTest::newRow("empty pieces left out") << "both" << ";; select 1;;\n ; " << QStringList{"select 1"};
        QTest::newRow("only comments") << "both" << "-- nothing;\n/* here; */" << QStringList{};
        QTest::newRow("nothing") << "both" << "" << QStringList{};
        // An unclosed quote swallows the rest of the text, including later semicolons.
        QTest::newRow("unclosed text runs to the end") << "both" << "select 'a; select 2" << QStringList{"select 'a; select 2"};
        QTest::newRow("unclosed comment runs to the end") << "both" << "select 1; /* a; b" << QStringList{"select 1"};
        QTest::newRow("Turkish text") << "both" << "update t set ad = 'Şiş; Köfte'; select 'ı'"
                                      << QStringList{"update t set ad = 'Şiş; Köfte'", "select 'ı'"};

        // Comments nest on PostgreSQL only: the first "*/" ends one on SQLite.
        const QString nested = QStringLiteral("select 1; /* /* */ ; select 2 */ ; select 3");
        QTest::newRow("nested comment") << "postgres" << nested << QStringList{"select 1", "select 3"};
        QTest::newRow("nested comment on SQLite") << "sqlite" << nested
                                                  << QStringList{"select 1", "select 2 */", "select 3"};
        // The same text splits differently by engine. On PostgreSQL the nested comment swallows
        // the quote, exposing a COMMIT as a statement of its own. On SQLite the comment ends early
        // and the quote opens a text that runs to the last "'", making one statement.
        const QString hidden = QStringLiteral("insert into t values (1); /* /* */ ' */ ; commit; "
                                              "insert into t values (2); select 1/0; -- '");
        QTest::newRow("a COMMIT that a flat reading takes for a text")
            << "postgres" << hidden << QStringList{"insert into t values (1)", "commit", "insert into t values (2)", "select 1/0"};
        QTest::newRow("the same text on SQLite")
            << "sqlite" << hidden
            << QStringList{"insert into t values (1)",
                           "/* /* */ ' */ ; commit; insert into t values (2); select 1/0; -- '"};
        // A run of stars before the slash still closes the comment, and the nesting depth must
        // reach zero.
        QTest::newRow("comment closed by several stars") << "postgres" << "select 1 /* a /* b **/ c; d **/; select 2"
                                                         << QStringList{"select 1 /* a /* b **/ c; d **/", "select 2"};
        // Dollar quotes: any tag, the same tag ends it, $n is a parameter,
        // a name may hold "$".
        QTest::newRow("dollar quote holding another tag")
            << "postgres" << "select $a$ $b$; $b$ ; $a$; select $_x1$;$_x1$; select 2"
            << QStringList{"select $a$ $b$; $b$ ; $a$", "select $_x1$;$_x1$", "select 2"};
        // A "$" inside a name, or in "$1", opens no dollar quote.
        QTest::newRow("dollar in a name is no quote") << "postgres" << "select a$b$c, $1 from t$; select 2"
                                                      << QStringList{"select a$b$c, $1 from t$", "select 2"};
        QTest::newRow("unclosed dollar quote runs to the end") << "postgres" << "select $q$ a; select 2"
                                                               << QStringList{"select $q$ a; select 2"};
        // SQLite has no dollar quotes, so every semicolon here ends a statement.
        QTest::newRow("dollar quotes are plain on SQLite") << "sqlite" << "select $a; select $b$; $c"
                                                           << QStringList{"select $a", "select $b$", "$c"};
        // E'' texts: a backslash takes the next character, also a quote.
        QTest::newRow("E text holding a statement") << "postgres" << "select e'\\'; commit; --'; select 2"
                                                    << QStringList{"select e'\\'; commit; --'", "select 2"};
        // Inside an E text, the doubled backslash is one escaped backslash, so the following quote
        // closes the text.
        QTest::newRow("E text ending in a backslash") << "postgres" << "select E'a\\\\'; select 2"
                                                      << QStringList{"select E'a\\\\'", "select 2"};
        // Here the "e" ends a name rather than prefixing the text. The text is therefore plain,
        // its backslash is ordinary, and the second quote closes it.
        QTest::newRow("a name ending in e before a text") << "postgres" << "select some'\\'; select 2"
                                                          << QStringList{"select some'\\'", "select 2"};
        // On SQLite, E'\' is a plain text that closes at its second quote. The trailing "--'" is a
        // comment and is dropped.
        QTest::newRow("E texts are plain on SQLite") << "sqlite" << "select E'\\'; select 2; --'"
                                                     << QStringList{"select E'\\'", "select 2"};
        // U& texts and names keep their semicolons, like ordinary texts and quoted names.
        QTest::newRow("Unicode texts and names") << "postgres" << "select U&'a;b', u&\"c;d\"; select 2"
                                                 << QStringList{"select U&'a;b', u&\"c;d\"", "select 2"};
        // Quoted names: a doubled quote inside; SQLite's [] and ``.
        QTest::newRow("doubled quote in a name") << "both" << "select \"a\"\";b\"; select 2"
                                                 << QStringList{"select \"a\"\";b\"", "select 2"};
        // Brackets and backquotes quote names on SQLite, and a doubled backquote stays inside the
        // name.
        QTest::newRow("names in brackets and backquotes")
            << "sqlite" << "select [a;b], `c;``d`; select 2" << QStringList{"select [a;b], `c;``d`", "select 2"};
        // Trailing comments go with their statement or, alone, nowhere.
        QTest::newRow("trailing comment after the last semicolon") << "both" << "select 1; -- done; really"
                                                                   << QStringList{"select 1"};
        // With no semicolon after it, the trailing comment belongs to the last statement.
        QTest::newRow("trailing comment without a semicolon") << "both" << "select 1 -- done; really"
                                                              << QStringList{"select 1 -- done; really"};
        QTest::newRow("trailing block comment") << "both" << "select 1; /* done; */" << QStringList{"select 1"};
        // Bodies whose semicolons belong to the statement.
        const QString trigger = QStringLiteral(
            "create temp trigger t after insert on a begin update b set x = 1; "
            "select case when 1 then 2 end; end; select 3");
        // On SQLite, a CREATE TRIGGER … BEGIN opens a body that runs to its own END. The END of
        // the CASE inside the body does not close it.
        QTest::newRow("trigger body") << "sqlite" << trigger
                                      << QStringList{"create temp trigger t after insert on a begin update b set x = 1; "
                                                     "select case when 1 then 2 end; end",
                                                     "select 3"};
        // PostgreSQL has no such body here, so every semicolon splits.
        QTest::newRow("a trigger is no body on PostgreSQL")
            << "postgres" << trigger
            << QStringList{"create temp trigger t after insert on a begin update b set x = 1",
                           "select case when 1 then 2 end", "end", "select 3"};
        // The body closes at the final END even with no semicolon after it.
        QTest::newRow("END alone ends no trigger") << "sqlite" << "create trigger t after insert on a begin select 1; end"
                                                   << QStringList{"create trigger t after insert on a begin select 1; end"};
        // An EXPLAIN prefix still lets the trigger body be recognised.
        QTest::newRow("EXPLAIN before a trigger") << "sqlite" << "explain create trigger t before delete on a begin "
                                                                 "select 1; end; select 2"
                                                  << QStringList{"explain create trigger t before delete on a begin select 1; end",
                                                                 "select 2"};
        // A BEGIN ATOMIC function body keeps its semicolons on PostgreSQL, like a trigger body on
        // SQLite.
        QTest::newRow("BEGIN ATOMIC body") << "postgres" << "create or replace function f() returns int language sql "
                                                            "begin atomic select 1; select case when true then 2 end; end; "
                                                            "select 3"
                                           << QStringList{"create or replace function f() returns int language sql begin "
                                                          "atomic select 1; select case when true then 2 end; end",
                                                          "select 3"};
        // A bare BEGIN or END is transaction control; it opens no body on either engine.
        QTest::newRow("BEGIN of a transaction holds nothing") << "both" << "begin; select 1; end; select 2"
                                                              << QStringList{"begin", "select 1", "end", "select 2"};
    }
    void splitsStatements()
    {
        QFETCH(QString, engines);
        QFETCH(QString, typed);
        QFETCH(QStringList, statements);
        // Splitting depends only on the engine and the text, so both engines are checked here
        // whatever the fixture's engine is.
        for (const Engine engine : {Engine::Sqlite, Engine::Postgres}) {
            const QString name = engine == Engine::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres");
            if (engines == QLatin1String("both") || engines == name)
                QCOMPARE(splitSqlStatements(engine, typed), statements);
        }
    }

    // Typed SQL runs whole or not at all.
    void typedSqlAllOrNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("kasalar");   // the cash boxes' names afterwards
        // The fixture starts with one cash box, "Kasiyer 1". The names are compared sorted and
        // comma-joined, so "B" comes first.
        QTest::newRow("two statements") << "UPDATE Q_Kasa SET ACIKLAMA = 'X'; INSERT INTO Q_Kasa (KASAADI) VALUES ('B')"
                                        << false << "B,Kasiyer 1";
        QTest::newRow("semicolon and quote kept") << "INSERT INTO Q_Kasa (KASAADI) VALUES ('Ali''nin; kasası');"
                                                  << false << "Ali'nin; kasası,Kasiyer 1";
        // A SELECT among the statements stops nothing; the DELETE after it still empties the
        // table.
        QTest::newRow("a read among them") << "SELECT * FROM Q_Kasa; DELETE FROM Q_Kasa" << false << "";
        // The typo in the second statement rolls back the DELETE before it, so "Kasiyer 1" is
        // still there.
        QTest::newRow("second fails") << "DELETE FROM Q_Kasa; SELEC 1" << true << "Kasiyer 1";
        QTest::newRow("last fails") << "DELETE FROM Q_Kasa; INSERT INTO Q_Kasa (KASAADI) VALUES ('B'); "
                                       "INSERT INTO Yok (a) VALUES (1)"
                                    << true << "Kasiyer 1";
        // Only a comment: nothing runs and nothing throws.
        QTest::newRow("nothing typed") << "  -- " << false << "Kasiyer 1";
    }
    void typedSqlAllOrNothing()
    {
        QFETCH(QString, typed);
        QFETCH(bool, fails);
        QFETCH(QString, kasalar);
        SessionFixture f;
        bool threw = false;
        try {
            runTypedSql(f.db(), typed);
        } catch (const DbError &) {
            threw = true;
        }
        QCOMPARE(threw, fails);
        // No transaction may be left open, whether the run succeeded or failed.
        QVERIFY(!f.db().inTransaction());
        Query q(f.db(), QStringLiteral("SELECT KASAADI FROM Q_Kasa ORDER BY KASAADI"));
        q.exec();
        QStringList names;
        while (q.next())
            names << q.text(QStringLiteral("KASAADI"));
        QCOMPARE(names.join(u','), kasalar);
        // Only "Kasiyer 1" existed when the UPDATE ran, and "B" was inserted after it, so exactly
        // one row carries 'X'.
        if (typed.startsWith(QLatin1String("UPDATE")))
            QCOMPARE(rowsIn(f.db(), QStringLiteral("Q_Kasa WHERE ACIKLAMA = 'X'")), 1);
    }

    // What reaches past the database or would end the program's transaction
    // is refused before it runs: no file appears, no row changes, and the
    // reason is in the log. ATTACH, DETACH, VACUUM INTO and load_extension
    // are SQLite's; transaction control is refused on both engines.
    void typedSqlRefusals_data()
    {
        // The path is replaced with one in the fixture's folder, so the test can check that no
        // file appeared there.
        QTest::addColumn<QString>("typed");        // FILE stands for a path outside the database
        QTest::addColumn<bool>("sqliteOnly");
        QTest::addColumn<QString>("logged");
        QTest::newRow("ATTACH creating a file")
            << "UPDATE Q_Kasa SET ACIKLAMA = 'Y'; ATTACH DATABASE 'FILE' AS e; CREATE TABLE e.t(x)" << true << "ATTACH";
        QTest::newRow("ATTACH in lower case after a comment")
            << "UPDATE Q_Kasa SET ACIKLAMA = 'Y'; /* x */ attach 'FILE' as e" << true << "ATTACH";
        QTest::newRow("DETACH") << "UPDATE Q_Kasa SET ACIKLAMA = 'Y'; DETACH DATABASE e" << true << "DETACH";
        QTest::newRow("VACUUM INTO") << "UPDATE Q_Kasa SET ACIKLAMA = 'Y'; VACUUM INTO 'FILE'" << true << "VACUUM INTO";
        QTest::newRow("load_extension")
            << "UPDATE Q_Kasa SET ACIKLAMA = 'Y'; SELECT load_extension('FILE')" << true << "load_extension";
        // The log must name COMMIT, not only the typo that follows it.
        QTest::newRow("COMMIT between statements")
            << "UPDATE Q_Kasa SET ACIKLAMA = 'Y'; COMMIT; SELEC 1" << false << "COMMIT";
        QTest::newRow("BEGIN") << "BEGIN; UPDATE Q_Kasa SET ACIKLAMA = 'Y'" << false << "BEGIN";
        QTest::newRow("END") << "UPDATE Q_Kasa SET ACIKLAMA = 'Y'; end" << false << "END";
        QTest::newRow("ROLLBACK") << "UPDATE Q_Kasa SET ACIKLAMA = 'Y'; ROLLBACK" << false << "ROLLBACK";
        QTest::newRow("SAVEPOINT") << "SAVEPOINT a; UPDATE Q_Kasa SET ACIKLAMA = 'Y'; RELEASE a" << false << "SAVEPOINT";
    }
    void typedSqlRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(bool, sqliteOnly);
        QFETCH(QString, logged);
        SessionFixture f;
        if (sqliteOnly && f.db().engine() != Engine::Sqlite)
            QSKIP("an SQLite statement");
        const QString outside = f.dbf.path(QStringLiteral("outside.db"));
        typed.replace(QStringLiteral("FILE"), outside);
        // The log is deleted first, so the search below sees only this run's lines.
        QFile::remove(f.db().logFile());
        QVERIFY_THROWS_EXCEPTION(DbError, runTypedSql(f.db(), typed));
        QVERIFY(!f.db().inTransaction());
        // A refused ATTACH or VACUUM INTO must not have created the file.
        QVERIFY(!QFileInfo::exists(outside));
        // The UPDATE before the refused statement is rolled back too.
        QCOMPARE(rowsIn(f.db(), QStringLiteral("Q_Kasa WHERE ACIKLAMA = 'Y'")), 0);
        QFile log(f.db().logFile());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString said = QString::fromUtf8(log.readAll());
        QVERIFY2(said.contains(logged + QStringLiteral(" refused")), qPrintable(said));
        // The database stays usable, without the authorizer.
        runTypedSql(f.db(), QStringLiteral("UPDATE Q_Kasa SET ACIKLAMA = 'Z'"));
        QCOMPARE(rowsIn(f.db(), QStringLiteral("Q_Kasa WHERE ACIKLAMA = 'Z'")), 1);
    }

    // "D I K K A T . . . . . ?" first; only "Evet" asks for the code, and
    // only the administrator access code lets the work run.
    void confirmationAndCode_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("code");   // null: the code box cancelled
        QTest::addColumn<bool>("runs");
        QTest::addColumn<int>("codeBoxes");
        QTest::addColumn<bool>("toldWrongCode");
        const QString admin = jux::test::kTestAdminCode;
        QTest::newRow("Hayır asks no code") << kHayir << admin << false << 0 << false;
        // An answer of 0 stands for the confirmation being closed without either button.
        QTest::newRow("closed asks no code") << 0 << admin << false << 0 << false;
        QTest::newRow("right code") << kEvet << admin << true << 1 << false;
        QTest::newRow("wrong code") << kEvet << QStringLiteral("1234") << false << 1 << true;
        QTest::newRow("code with a blank") << kEvet << admin + u' ' << false << 1 << true;
        // An empty but non-null string means the code box was confirmed with nothing typed; the
        // null QString() of the next row means it was cancelled.
        QTest::newRow("empty code") << kEvet << QString(QLatin1String("")) << false << 1 << true;
        QTest::newRow("code box cancelled") << kEvet << QString() << false << 1 << false;
    }
    void confirmationAndCode()
    {
        QFETCH(int, answer);
        QFETCH(QString, code);
        QFETCH(bool, runs);
        QFETCH(int, codeBoxes);
        QFETCH(bool, toldWrongCode);
        SessionFixture f;
        // Stores the test's administrator code, so the right-code row can match it.
        jux::test::giveAdminCode(f.db());
        // The fake prompts hand out these queued answers in order, one per dialog.
        f.prompts.taskAnswers << answer;
        f.prompts.inputAnswers << code;
        QCOMPARE(administratorConfirms(f.s), runs);
        // The code box shows dots, not the code.
        if (codeBoxes > 0)
            QVERIFY(f.prompts.inputDialogs.first().secretInput);
        // The confirmation is always the first task dialog, whatever the answer.
        QCOMPARE(f.prompts.taskDialogs.first().instruction, QStringLiteral("D I K K A T . . . . . ?"));
        QCOMPARE(f.prompts.inputDialogs.size(), codeBoxes);
        if (codeBoxes > 0) {
            QCOMPARE(f.prompts.inputDialogs.first().title, QStringLiteral("PWD"));
            QCOMPARE(f.prompts.inputDialogs.first().content, QStringLiteral("  PWD ? "));
        }
        // A wrong code adds a second task dialog with the warning; cancelling the code box adds
        // none.
        QCOMPARE(f.prompts.taskDialogs.size(), toldWrongCode ? 2 : 1);
        if (toldWrongCode) {
            const TaskDialog &told = f.prompts.taskDialogs.last();
            QCOMPARE(told.title, QStringLiteral("D I K K A T ..."));
            QCOMPARE(told.instruction, QStringLiteral("Hatalı Şifre ;"));
            QCOMPARE(told.content, QStringLiteral("Yöneticinize Başvurun !!!"));
            QCOMPARE(told.icon, TaskDialog::Icon::Warning);
        }
    }

    // Both maintenance runs work on the engine, outside a transaction only.
    void maintenanceRuns()
    {
        // The demo data gives the tables real rows, so an unchanged count shows that maintenance
        // removed nothing.
        SessionFixture f(QStringLiteral("demo"));
        const QMap<QString, int> before = rowCounts(f.db());
        // The program's role on a PostgreSQL server is no superuser, and a
        // checkpoint is the server administrator's.
        if (f.db().engine() == Engine::Postgres)
            QVERIFY_THROWS_EXCEPTION(DbError, runMaintenance(f.db(), Maintenance::Checkpoint));
        else
            runMaintenance(f.db(), Maintenance::Checkpoint);
        // VACUUM runs on both engines outside a transaction.
        runMaintenance(f.db(), Maintenance::Vacuum);
        QCOMPARE(rowCounts(f.db()), before);
        QCOMPARE(maintenanceStatement(f.db().engine(), Maintenance::Vacuum), QStringLiteral("VACUUM"));
        // Inside an open transaction VACUUM must throw; the rollback ends the transaction the test
        // opened.
        f.db().begin();
        QVERIFY_THROWS_EXCEPTION(DbError, runMaintenance(f.db(), Maintenance::Vacuum));
        f.db().rollback();
    }

    // "Satışları Sil" empties the journal, ledgers, stock movements, cash
    // book and bill register, and keeps everything else.
    void deleteSalesKeepsTheRest()
    {
        SessionFixture f(QStringLiteral("demo"));
        Database &db = f.db();
        // Adds cash-day rows, so the cash book tables have something to empty.
        test::writeCashDayRows(db);
        const QMap<QString, int> before = rowCounts(db);
        // tablesInSchema keeps only the listed tables that exist; all five must be present.
        const QStringList emptied = tablesInSchema(salesTables());
        QCOMPARE(emptied.size(), 5);
        // Each table to be emptied, and each sample table to be kept, must hold rows beforehand,
        // otherwise a zero afterwards would prove nothing.
        for (const QString &t : emptied + QStringList{"Q_ITEMS", "Q_Admin", "Q_Userkontrol", "Q_Customer", "Q_invoice"})
            QVERIFY2(before.value(t) > 0, qPrintable(t));
        deleteSales(db);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(rowsIn(db, it.key()), emptied.contains(it.key()) ? 0 : it.value());
    }

    // "Yeni Kurulum" leaves exactly one user, an administrator with the
    // management right and the code chosen for it, and empties the listed
    // tables the schema holds; the terminals' rows, the register settings
    // and the installation's administrator access code stay.
    void newInstallationLeavesTheAdministrator()
    {
        SessionFixture f(QStringLiteral("demo"));
        Database &db = f.db();
        test::writeCashDayRows(db);
        const QMap<QString, int> before = rowCounts(db);
        const QStringList emptied = tablesInSchema(newInstallationTables());
        QVERIFY(emptied.contains(QStringLiteral("Q_Kasa")));
        QVERIFY(emptied.contains(QStringLiteral("A_Pool")));
        QVERIFY(!emptied.contains(QStringLiteral("Q_admin_c")));
        // Q_Kasa must be listed exactly once.
        QCOMPARE(emptied.count(QStringLiteral("Q_Kasa")), 1);
        // The code is given after `before` was taken, which is why Q_yonetici_kodu is expected as
        // 1 below rather than its old count.
        jux::test::giveAdminCode(db);
        const QString code = QStringLiteral("48261");
        newInstallation(db, code);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            // Only the new administrator remains in Q_Userkontrol, and the access code row stays.
            const int expected = it.key() == QLatin1String("Q_Userkontrol")    ? 1
                : it.key() == QLatin1String("Q_yonetici_kodu")                 ? 1
                : emptied.contains(it.key())                                   ? 0
                                                                               : it.value();
            QCOMPARE(rowsIn(db, it.key()), expected);
        }
        Query admin(db, QStringLiteral("SELECT * FROM Q_Userkontrol"));
        QVERIFY(admin.exec().next());
        QCOMPARE(admin.text(QStringLiteral("username")), kAdministratorUserName);
        QCOMPARE(admin.text(QStringLiteral("pwd")), code);
        QCOMPARE(admin.text(QStringLiteral("bolum")), QStringLiteral("Admin"));
        QCOMPARE(admin.integer(QStringLiteral("yonetim")), 1);
        // The new code must also get through the login pad's model, not only be stored.
        PasswordPadModel pad(&f.s);
        pad.show(2155);
        pad.setEntry(code);
        QCOMPARE(pad.ok(), PasswordPadModel::Outcome::Accepted);
        // The installation's own administrator access code still checks after the reset.
        QVERIFY(checkAdminCode(db, f.clock, jux::test::kTestAdminCode).accepted());
    }

    // The new administrator's code is chosen, never a default: one that the
    // pad cannot type, too short, or one digit over and over is refused
    // before a table is emptied.
    void newInstallationRefusesAWeakCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("empty") << QString();
        QTest::newRow("three digits") << QStringLiteral("100");
        QTest::newRow("one digit repeated") << QStringLiteral("1111");
        QTest::newRow("letters") << QStringLiteral("ab12c");
        QTest::newRow("too long") << QStringLiteral("1234567890123456");
    }
    void newInstallationRefusesAWeakCode()
    {
        QFETCH(QString, code);
        SessionFixture f(QStringLiteral("demo"));
        const QMap<QString, int> before = rowCounts(f.db());
        // Each weak code has a refusal text, and newInstallation throws before touching a table,
        // as the unchanged counts show.
        QVERIFY(!adminUserCodeRefusal(code).isEmpty());
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, newInstallation(f.db(), code));
        QCOMPARE(rowCounts(f.db()), before);
    }

    // A reset that fails half-way leaves every table as it was.
    void failedResetChangesNothing()
    {
        SessionFixture f(QStringLiteral("demo"));
        Database &db = f.db();
        test::writeCashDayRows(db);
        const QMap<QString, int> before = rowCounts(db);
        // Every DELETE on Q_adisyon now fails. Both resets delete from it, so each one fails
        // part-way and must roll back entirely.
        failEvery(db, QStringLiteral("DELETE"), QStringLiteral("Q_adisyon"));
        QVERIFY_THROWS_EXCEPTION(DbError, deleteSales(db));
        QCOMPARE(rowCounts(db), before);
        QVERIFY_THROWS_EXCEPTION(DbError, newInstallation(db, QStringLiteral("48261")));
        QCOMPARE(rowCounts(db), before);
    }

    // The hand-terminal and counter tables are not part of this database:
    // their buttons change nothing.
    void cleanUpsOfAbsentTablesChangeNothing()
    {
        SessionFixture f(QStringLiteral("demo"));
        const QMap<QString, int> before = rowCounts(f.db());
        QVERIFY(tablesInSchema(pdaTables()).isEmpty());
        // Missing tables give these exact messages instead of errors, and no row changes.
        QCOMPARE(fixPda(f.db()), QStringLiteral("Q_pda_adisyon, Q_pda_process tabloları bulunamadı  !"));
        QCOMPARE(resetCounter(f.db()), QStringLiteral("RACK_RENK tablosu bulunamadı  !"));
        QCOMPARE(rowCounts(f.db()), before);
    }

    // "Satışları Sil" under open tables would restart the bill numbers under
    // their bills: refused, saying how many, while any table has lines or
    // a bill number; nothing is deleted.
    void deleteSalesRefusedWhileTablesAreOpen()
    {
        SessionFixture f(QStringLiteral("demo"));
        Database &db = f.db();
        test::writeCashDayRows(db);
        // One table with lines and no number, one billed, one with a number
        // only (its lines gone).
        for (const char *sql : {"INSERT INTO Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, total) "
                                "VALUES ('SALON', '1', 'C001', 'Çorba', 1, 60)",
                                "INSERT INTO Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, total, Adsno) "
                                "VALUES ('SALON', '2', 'C001', 'Çorba', 1, 60, 900)",
                                "UPDATE Q_master_table SET Adsno = 900 WHERE hall_name = 'SALON' AND Masa = '2'",
                                "UPDATE Q_master_table SET Adsno = 901 WHERE hall_name = 'SALON' AND Masa = '3'"})
            Query(db, QString::fromUtf8(sql)).exec();
        // The counts are taken after the three open tables are set up, so the refusal must leave
        // even those rows.
        const QMap<QString, int> before = rowCounts(db);
        QCOMPARE(openTableCount(db), 3);
        // The return value is the number of open tables, and nothing is deleted.
        QCOMPARE(deleteSales(db), 3);
        QCOMPARE(rowCounts(db), before);
        QCOMPARE(openTablesRefusal(3), QStringLiteral("3 masa açık: Satışlar silinemez, önce açık masaları kapatın  !"));
        // Once no table has lines or a bill number, the count is 0 and the deletion runs, emptying
        // Q_adisyon.
        Query(db, QStringLiteral("DELETE FROM Q_master_detay")).exec();
        Query(db, QStringLiteral("UPDATE Q_master_table SET Adsno = 0")).exec();
        QCOMPARE(deleteSales(db), 0);
        QCOMPARE(rowsIn(db, QStringLiteral("Q_adisyon")), 0);
    }

    // A backup restored into a fresh database of the same engine holds the
    // same rows; it carries the database's name and the time.
    void backupRestoresWithTheSameRows()
    {
        SessionFixture f(QStringLiteral("demo"));
        const QString folder = f.dbf.path(QStringLiteral("yedek"));
        // A fixed time makes the file name's suffix predictable: 20261212_123005.
        const QDateTime at(QDate(2026, 12, 12), QTime(12, 30, 5));
        // A folder left open by hand, and a umask that hides nothing.
        QVERIFY(QDir().mkpath(folder));
        // The folder is made 0705 by hand, and the umask below is 0, so only the backup code
        // itself can tighten the modes.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ReadOther | QFileDevice::ExeOther));
        // The umask is restored right after the single call it is meant for.
        const mode_t umaskBefore = ::umask(0);
        const BackupResult made = backupDatabase(f.db(), folder, at);
        ::umask(umaskBefore);
        QVERIFY2(made.ok(), qPrintable(made.error));
        QVERIFY(made.error.isEmpty());
        QVERIFY(QFileInfo(made.file).fileName().endsWith(
            f.dbf.engine() == Engine::Sqlite ? QStringLiteral("_20261212_123005.db") : QStringLiteral("_20261212_123005.dump")));
        // Exactly one file: no ".part" or other leftover remains.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(made.file).fileName()});
        // Every row, user codes included: for the owner alone, also where
        // the umask would give the world read access.
        struct stat st {};
        // The file must be 0600, and the folder is tightened from 0705 to 0700.
        QCOMPARE(::stat(QFile::encodeName(made.file).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
        const QMap<QString, int> counts = rowCounts(f.db());
        QVERIFY(counts.value(QStringLiteral("Q_ITEMS")) > 0);
        // The restored copy must match the live database table by table.
        QCOMPARE(restoredCounts(f.dbf, made.file), counts);

        // A second backup in the same second does not overwrite the first.
        const BackupResult again = backupDatabase(f.db(), folder, at);
        // The second backup is refused rather than overwriting, and its error names the existing
        // file.
        QVERIFY(!again.ok());
        QVERIFY(again.error.contains(QFileInfo(made.file).fileName()));
    }

    // A backup that cannot be made is told, and leaves no file behind.
    void failedBackupIsTold()
    {
        SessionFixture f;
        // A file where the folder should be.
        QFile blocker(f.dbf.path(QStringLiteral("yedek")));
        // A plain file at the folder's path makes creating the folder impossible.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const BackupResult noFolder = backupDatabase(f.db(), blocker.fileName(), f.clock.now());
        QVERIFY(!noFolder.ok());
        // The error names the folder that could not be made.
        QVERIFY(noFolder.error.contains(QStringLiteral("yedek")));

        if (f.dbf.engine() == Engine::Postgres) {
            // A dump that breaks off half-way: a pg_dump that writes part of
            // its file and fails.
            const QString bin = f.dbf.path(QStringLiteral("bin"));
            // The fake pg_dump writes "PGDMP" into the file given by --file, prints an error to
            // stderr and exits with 1.
            QVERIFY(QDir().mkpath(bin));
            QFile fake(QDir(bin).filePath(QStringLiteral("pg_dump")));
            QVERIFY(fake.open(QIODevice::WriteOnly));
            fake.write("#!/bin/sh\nfor a in \"$@\"; do case \"$a\" in --file=*) echo PGDMP > \"${a#--file=}\";; esac; done\n"
                       "echo 'pg_dump: error: connection lost' >&2\nexit 1\n");
            fake.close();
            fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            const QByteArray path = qgetenv("PATH");
            // Put first on PATH so backupDatabase finds the fake; PATH is restored right after the
            // call.
            qputenv("PATH", bin.toLocal8Bit() + ':' + path);
            const QString folder = f.dbf.path(QStringLiteral("yedek2"));
            const BackupResult broken = backupDatabase(f.db(), folder, f.clock.now());
            qputenv("PATH", path);
            QVERIFY(!broken.ok());
            QVERIFY2(broken.error.contains(QStringLiteral("connection lost")), qPrintable(broken.error));
            // The partial file the fake wrote must be gone.
            QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
        }
    }

    // What a backup killed half-way left (its ".part") is removed by the
    // next one; files that are not this database's remnants stay.
    void unfinishedBackupsAreRemoved()
    {
        SessionFixture f;
        const QString folder = f.dbf.path(QStringLiteral("yedek"));
        QVERIFY(QDir().mkpath(folder));
        // A remnant named like a backup of this database, next to an unrelated ".part" that must
        // survive.
        const QString remnant = backupFileName(f.db(), QDateTime(QDate(2026, 12, 1), QTime(10, 10, 10))) + QStringLiteral(".part");
        for (const QString &name : {remnant, QStringLiteral("notes.part")}) {
            QFile file(QDir(folder).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("PGDMP half");
        }
        const BackupResult made = backupDatabase(f.db(), folder, f.clock.now());
        QVERIFY2(made.ok(), qPrintable(made.error));
        QStringList left = QDir(folder).entryList(QDir::Files);
        left.sort();
        QStringList kept{QFileInfo(made.file).fileName(), QStringLiteral("notes.part")};
        kept.sort();
        // Only the new backup and notes.part are left.
        QCOMPARE(left, kept);
    }

    // A dump that does not end (a server that stopped answering) is stopped
    // at the time limit, told with the reason, and leaves no file.
    void backupGivesUpAtItsTimeLimit()
    {
        SessionFixture f;
        if (f.dbf.engine() != Engine::Postgres)
            QSKIP("SQLite copies in-process; only pg_dump runs as a program of its own");
        const QString bin = f.dbf.path(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        QFile fake(QDir(bin).filePath(QStringLiteral("pg_dump")));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        // The fake writes a partial file and then sleeps for 60 seconds. exec makes the sleep the
        // process itself, so stopping that process ends the wait.
        fake.write("#!/bin/sh\nfor a in \"$@\"; do case \"$a\" in --file=*) echo PGDMP > \"${a#--file=}\";; esac; done\n"
                   "exec sleep 60\n");
        fake.close();
        fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.toLocal8Bit() + ':' + path);
        const QString folder = f.dbf.path(QStringLiteral("yedek"));
        QElapsedTimer took;
        took.start();
        // The limit is 1500 ms; the message expected below names 1 second.
        const BackupResult stopped = backupDatabase(f.db(), folder, f.clock.now(), 1500);
        qputenv("PATH", path);
        QVERIFY(!stopped.ok());
        QVERIFY2(stopped.error.contains(QStringLiteral("1 saniyede bitmedi ve durduruldu")), qPrintable(stopped.error));
        // The 20-second bound is far under the fake's 60-second sleep, so passing shows the dump
        // was stopped and not waited out.
        QVERIFY2(took.elapsed() < 20000, "the dump was waited for past its limit");
        QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
    }
};

// No widget is shown, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestAdminTools)
#include "tst_admin_tools.moc"
