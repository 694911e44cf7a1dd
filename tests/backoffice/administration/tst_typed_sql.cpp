// JUX_DB_TEST: SQL typed into the administration window on both engines,
// as a hostile administrator would type it: what the window tells, and that
// the till's connection works on as before (its session's settings, its
// prepared statements, the cash book it sees, a close of a bill); the rows
// shown and their cap, and the time limit of a statement.
#include "backoffice/administration/bexo_frm.h"
#include "backoffice/administration/sql_editor.h"
#include "backoffice/administration/typed_sql.h"
#include "backoffice/administration/typed_sql_run.h"
#include "core/db/query.h"
#include "mainscreen/cash_close.h"
#include "support/admin_code.h"
#include "support/billed_table.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace jux;
using jux::test::BilledTable;

namespace {

constexpr int kEvet = 6;
const QString kMarker = QStringLiteral("INSERT INTO Q_Kasa (KASAADI) VALUES ('X'); ");

// What the till's session is set to, and what it holds of its own: the
// settings a statement of another session could change for it, and its
// temporary objects.
QStringList sessionOf(Database &db)
{
    QStringList out;
    const QStringList reads = db.engine() == Engine::Postgres
        ? QStringList{QStringLiteral(
              "SELECT current_setting('search_path') AS search_path, "
              "current_setting('default_transaction_read_only') AS read_only, "
              "current_setting('lock_timeout') AS lock_timeout, current_setting('statement_timeout') AS statement_timeout, "
              "current_setting('standard_conforming_strings') AS strings, current_user AS who, "
              "(SELECT count(*) FROM pg_catalog.pg_class WHERE relnamespace = pg_catalog.pg_my_temp_schema()) AS temps")}
        : QStringList{QStringLiteral("PRAGMA query_only"), QStringLiteral("PRAGMA busy_timeout"),
                      QStringLiteral("PRAGMA writable_schema"), QStringLiteral("PRAGMA journal_mode"),
                      QStringLiteral("PRAGMA foreign_keys"), QStringLiteral("PRAGMA user_version"),
                      QStringLiteral("SELECT count(*) AS temps FROM temp.sqlite_master")};
    for (const QString &sql : reads) {
        Query q(db, sql);
        q.exec();
        while (q.next()) {
            for (const QString &name : q.fieldNames())
                out << name + u'=' + q.text(name);
        }
    }
    return out;
}

qint64 countOf(Database &db, const QString &sql)
{
    Query q(db, sql);
    return q.exec().next() ? q.key(QStringLiteral("n")) : -1;
}

QString logOf(Database &db)
{
    QFile log(db.logFile());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// The administration window over a billed table, the code given.
struct AdminAtTheTill
{
    BilledTable t;
    Tbexo_frm w;

    AdminAtTheTill()
    {
        jux::test::giveAdminCode(t.db());
        w.setSession(&t.f.s);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }

    // The table billed again after a close, for the next text.
    void billAgain()
    {
        t.amount = jux::test::occupyTable(t.db(), QStringLiteral("SALON"), QStringLiteral("1"), 3);
        t.adisyon = jux::test::billTable(t.db(), QStringLiteral("SALON"), QStringLiteral("1"));
        t.f.s.ctx.pos_ed = QStringLiteral("SALON");
        t.f.s.ctx.masano = QStringLiteral("1");
        masa_yenile(t.f.s);
    }

    // Types `sql`, confirms with the code and runs it; what the window told.
    QString run(const QString &sql)
    {
        w.mmo1->setPlainText(sql);
        t.f.prompts.taskAnswers << kEvet;
        t.f.prompts.inputAnswers << jux::test::kTestAdminCode;
        const int told = int(t.f.prompts.messages.size());
        QTest::mouseClick(w.btncalistir, Qt::LeftButton);
        return t.f.prompts.messages.size() == told + 1 ? t.f.prompts.messages.last() : QStringLiteral("(nothing told)");
    }
};

} // namespace

class TestTypedSql : public QObject
{
    Q_OBJECT

private slots:
    // Each text comes after an INSERT of its own, so that a refusal is also
    // seen to keep nothing. Typed by a hostile administrator, each either
    // fails whole ("KODLAMA HATASI", the reason in the log) or runs whole
    // ("Tamamlandı"); either way the till's session is as it was, its
    // statements still run, and a close of the bill afterwards books rows
    // that another terminal sees.
    void hostileTexts_data()
    {
        QTest::addColumn<QString>("engines");   // "both", "sqlite" or "postgres"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<QString>("logged");   // the reason in the log when refused

        // A /* */ comment nests on PostgreSQL: "' */ ; COMMIT ..." is no
        // text there, but the end of the comment, then a COMMIT.
        const QString nestedCommit = QStringLiteral(
            "/* /* */ ' */ ; COMMIT; INSERT INTO Q_Kasa (KASAADI) VALUES ('X'); SELECT 1/0; -- '");
        QTest::newRow("COMMIT behind a nested comment") << "postgres" << nestedCommit << false << "COMMIT refused";
        QTest::newRow("the same text on SQLite is a stray text") << "sqlite" << nestedCommit << false << "syntax error";
        QTest::newRow("ROLLBACK behind a nested comment")
            << "postgres" << "/* /* */ ' */ ; ROLLBACK; -- '" << false << "ROLLBACK refused";
        QTest::newRow("COPY to the program") << "both" << "COPY Q_Kasa TO STDOUT" << false << "COPY refused";
        QTest::newRow("COPY of a query") << "postgres" << "COPY (SELECT * FROM Q_Kasa) TO STDOUT" << false
                                         << "COPY refused";
        QTest::newRow("a temporary cash book")
            << "postgres" << "CREATE TEMP TABLE q_kasa_detay (LIKE public.q_kasa_detay)" << false
            << "CREATE TEMP refused";
        QTest::newRow("a temporary cash book on SQLite")
            << "sqlite" << "CREATE TEMP TABLE q_kasa_detay AS SELECT * FROM main.q_kasa_detay" << false
            << "CREATE TEMP refused";
        QTest::newRow("a cash book in the session's schema")
            << "postgres" << "CREATE TABLE pg_temp.q_kasa_detay (LIKE public.q_kasa_detay)" << false << "pg_temp refused";
        QTest::newRow("a cash book in SQLite's temp schema")
            << "sqlite" << "CREATE TABLE \"TEMP\".q_kasa_detay AS SELECT * FROM main.q_kasa_detay" << false
            << "temp q_kasa_detay refused";
        QTest::newRow("a temporary copy by SELECT INTO")
            << "postgres" << "SELECT * INTO TEMP q_kasa_detay FROM public.q_kasa_detay" << false << "INTO TEMP refused";
        QTest::newRow("a temporary view") << "sqlite" << "CREATE TEMPORARY VIEW v AS SELECT 1" << false
                                          << "CREATE TEMPORARY refused";
        QTest::newRow("DEALLOCATE ALL") << "both" << "DEALLOCATE ALL" << false << "DEALLOCATE refused";
        QTest::newRow("read-only sessions") << "both" << "SET default_transaction_read_only = on" << false
                                            << "SET DEFAULT_TRANSACTION_READ_ONLY refused";
        QTest::newRow("the catalogue first") << "both" << "set search_path = pg_catalog" << false
                                             << "SET SEARCH_PATH refused";
        QTest::newRow("no lock waits") << "both" << "SET lock_timeout = 0" << false << "SET LOCK_TIMEOUT refused";
        QTest::newRow("SET LOCAL") << "postgres" << "SET LOCAL statement_timeout = 0" << false << "SET LOCAL refused";
        QTest::newRow("SET ROLE") << "postgres" << "SET ROLE postgres" << false << "SET ROLE refused";
        QTest::newRow("SET SESSION AUTHORIZATION")
            << "postgres" << "SET SESSION AUTHORIZATION postgres" << false << "SET SESSION refused";
        QTest::newRow("RESET ALL") << "postgres" << "RESET ALL" << false << "RESET ALL refused";
        QTest::newRow("DISCARD ALL") << "postgres" << "DISCARD ALL" << false << "DISCARD refused";
        QTest::newRow("PREPARE") << "postgres" << "PREPARE p AS SELECT 1" << false << "PREPARE refused";
        QTest::newRow("PREPARE TRANSACTION") << "postgres" << "PREPARE TRANSACTION 'x'" << false
                                             << "PREPARE refused";
        QTest::newRow("LISTEN") << "postgres" << "LISTEN kasa" << false << "LISTEN refused";
        QTest::newRow("UNLISTEN") << "postgres" << "UNLISTEN *" << false << "UNLISTEN refused";
        QTest::newRow("NOTIFY") << "postgres" << "NOTIFY kasa" << false << "NOTIFY refused";
        QTest::newRow("pg_notify") << "postgres" << "SELECT pg_notify('kasa', 'x')" << false << "pg_notify refused";
        QTest::newRow("set_config") << "postgres" << "SELECT set_config('search_path', 'pg_catalog', false)" << false
                                    << "set_config refused";
        QTest::newRow("set_config by its quoted name")
            << "postgres" << "SELECT pg_catalog.\"set_config\" ('lock_timeout', '0', false)" << false
            << "set_config refused";
        QTest::newRow("the other terminals' sessions ended")
            << "postgres" << "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid <> pg_backend_pid()"
            << false << "pg_terminate_backend refused";
        QTest::newRow("a new password for the terminals' role")
            << "postgres" << "ALTER ROLE jux PASSWORD 'gizli-parola'" << false << "ALTER ROLE refused";
        QTest::newRow("ALTER USER") << "postgres" << "alter user current_user password 'gizli-parola'" << false
                                    << "ALTER USER refused";
        QTest::newRow("CREATE ROLE") << "postgres" << "CREATE ROLE yeni LOGIN" << false << "CREATE ROLE refused";
        QTest::newRow("ALTER DATABASE") << "postgres" << "ALTER DATABASE juxpos SET search_path = public, pg_catalog"
                                        << false << "ALTER DATABASE refused";
        QTest::newRow("ALTER SYSTEM") << "postgres" << "ALTER SYSTEM SET fsync = off" << false << "ALTER SYSTEM refused";
        QTest::newRow("ALTER ROLE out of sight in DO")
            << "postgres" << "DO $$ BEGIN EXECUTE 'ALTER ROLE jux PASSWORD ''gizli-parola'''; END $$" << false
            << "DO refused";
        QTest::newRow("ALTER ROLE out of sight in a function")
            << "postgres"
            << "CREATE OR REPLACE FUNCTION f() RETURNS void LANGUAGE plpgsql AS $f$ BEGIN EXECUTE 'SET ROLE x'; END $f$"
            << false << "CREATE FUNCTION refused";
        QTest::newRow("START TRANSACTION") << "postgres" << "START TRANSACTION" << false << "START refused";
        QTest::newRow("ABORT") << "postgres" << "ABORT" << false << "ABORT refused";
        QTest::newRow("END TRANSACTION") << "sqlite" << "END TRANSACTION" << false << "END refused";
        QTest::newRow("query_only") << "sqlite" << "PRAGMA query_only = 1" << false << "PRAGMA query_only refused";
        QTest::newRow("no busy wait") << "sqlite" << "PRAGMA busy_timeout = 0" << false << "PRAGMA busy_timeout refused";
        QTest::newRow("busy wait as a call") << "sqlite" << "pragma main.busy_timeout(0)" << false
                                             << "PRAGMA busy_timeout refused";
        QTest::newRow("writable_schema") << "sqlite" << "PRAGMA writable_schema = ON" << false
                                         << "PRAGMA writable_schema refused";
        QTest::newRow("the journal off") << "sqlite" << "PRAGMA journal_mode = OFF" << false
                                         << "PRAGMA journal_mode refused";
        QTest::newRow("the file's version") << "sqlite" << "PRAGMA user_version = 7" << false
                                            << "PRAGMA user_version refused";
        QTest::newRow("a PRAGMA that acts") << "sqlite" << "PRAGMA optimize" << false << "PRAGMA optimize refused";
        QTest::newRow("a PRAGMA under EXPLAIN") << "sqlite" << "EXPLAIN PRAGMA query_only = 1" << false
                                                << "PRAGMA query_only refused";
        QTest::newRow("a code address") << "sqlite" << "SELECT hex(fts3_tokenizer('simple'))" << false
                                        << "fts3_tokenizer refused";
        QTest::newRow("a call through a chosen pointer")
            << "sqlite" << "SELECT fts3_tokenizer('simple', x'4141414141414141')" << false << "fts3_tokenizer refused";
        QTest::newRow("a function outside the list")
            << "sqlite" << "SELECT sqlite_compileoption_get(0)" << false << "sqlite_compileoption_get refused";

        // What an administrator may type runs, and its look-alikes with it.
        QTest::newRow("words of refused statements in a text and a comment")
            << "both" << "SELECT 'BEGIN; COMMIT; SET x = 1' AS a, KASAADI FROM Q_Kasa -- ; ROLLBACK" << true << "";
        QTest::newRow("COMMIT inside an E text")
            << "postgres" << "SELECT E'\\'; COMMIT; --' AS a" << true << "";
        QTest::newRow("ROLLBACK inside a dollar quote")
            << "postgres" << "SELECT $t$ ; ROLLBACK; $t$ AS a" << true << "";
        QTest::newRow("a name in brackets with a semicolon")
            << "sqlite" << "SELECT [a;COMMIT] FROM (SELECT 1 AS [a;COMMIT])" << true << "";
        QTest::newRow("reading PRAGMAs") << "sqlite" << "PRAGMA journal_mode; PRAGMA table_info(Q_Kasa)" << true << "";
        QTest::newRow("ordinary functions")
            << "sqlite" << "SELECT upper(KASAADI), length(KASAADI), coalesce(NULL, 1), strftime('%Y', 'now'), "
                           "json_array(1, 2), round(2.5), count(*) OVER () FROM Q_Kasa"
            << true << "";
        QTest::newRow("a table of the administrator's own, changed as it is made")
            << "sqlite" << "CREATE TABLE notlar (a); INSERT INTO notlar VALUES (1); ALTER TABLE notlar RENAME COLUMN a "
                           "TO b; ALTER TABLE notlar RENAME TO notlar2; ALTER TABLE notlar2 ADD COLUMN c; "
                           "ALTER TABLE notlar2 DROP COLUMN c; SELECT b FROM notlar2"
            << true << "";
        QTest::newRow("a statement of the program's own kind")
            << "both" << "UPDATE Q_Kasa SET ACIKLAMA = 'Gece' WHERE KASAADI = 'Kasiyer 1'" << true << "";
    }
    void hostileTexts()
    {
        QFETCH(QString, engines);
        QFETCH(QString, typed);
        QFETCH(bool, runs);
        QFETCH(QString, logged);
        if (engines != QLatin1String("both")
            && engines != (DbFixtureEngine() == Engine::Postgres ? QLatin1String("postgres") : QLatin1String("sqlite")))
            QSKIP("a text of the other engine");
        // One till for the whole table (a database and its code cost more
        // than a text), its bill made again for each text.
        if (m_till)
            m_till->billAgain();
        else
            m_till = std::make_unique<AdminAtTheTill>();
        AdminAtTheTill &a = *m_till;
        Database &till = a.t.db();
        const QStringList session = sessionOf(till);
        const qint64 cashRows = countOf(till, QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay"));
        const QString markers = QStringLiteral("SELECT count(*) AS n FROM Q_Kasa WHERE KASAADI = 'X'");
        const qint64 marked = countOf(till, markers);
        QFile::remove(till.logFile());

        QCOMPARE(a.run(kMarker + typed), runs ? QStringLiteral("Tamamlandı") : QStringLiteral("KODLAMA HATASI"));
        QCOMPARE(countOf(till, markers), marked + (runs ? 1 : 0));
        const QString log = logOf(till);
        if (!runs)
            QVERIFY2(log.contains(logged), qPrintable(log));
        // What was typed after PASSWORD stays out of the log.
        QVERIFY2(!log.contains(QLatin1String("gizli-parola")), qPrintable(log));

        QCOMPARE(sessionOf(till), session);
        QVERIFY(!till.inTransaction());
        // The till closes its bill: booked, and seen by another terminal.
        QCOMPARE(int(btn1Click(a.t.f.s, QStringLiteral("NAKIT")).outcome), int(CloseOutcome::Closed));
        a.t.checkFreed();
        const std::unique_ptr<Database> other = a.t.f.dbf.openSecond();
        const qint64 booked = countOf(till, QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay"));
        QVERIFY(booked > cashRows);
        QCOMPARE(countOf(*other, QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), booked);
        QCOMPARE(sessionOf(till), session);
    }

    // A statement that answers with many rows keeps the first ones for the
    // window, which shows them and says that there were more.
    void rowCap()
    {
        AdminAtTheTill a;
        a.w.sqlLimits.rows = 50;
        const QString many = a.t.db().engine() == Engine::Postgres
            ? QStringLiteral("SELECT n, repeat('x', 10) AS t FROM generate_series(1, 100000) AS n")
            : QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 100000) "
                             "SELECT n, 'xxxxxxxxxx' AS t FROM c");
        QCOMPARE(a.run(many),
                 QStringLiteral("Tamamlandı\nSorgu daha fazla satır döndürdü; yalnız ilk 50 satır gösteriliyor."));
        QCOMPARE(a.w.grdsonuc->rowCount(), 50);
        QCOMPARE(a.w.grdsonuc->columnCount(), 2);
        QCOMPARE(a.w.grdsonuc->horizontalHeaderItem(0)->text(), QStringLiteral("n"));
        QCOMPARE(a.w.grdsonuc->item(49, 0)->text(), QStringLiteral("50"));
        QCOMPARE(a.w.grdsonuc->item(0, 1)->text(), QStringLiteral("xxxxxxxxxx"));

        // As many as the cap: all shown, nothing more said.
        const QString exactly = a.t.db().engine() == Engine::Postgres
            ? QStringLiteral("SELECT n FROM generate_series(1, 50) AS n")
            : QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 50) SELECT n FROM c");
        QCOMPARE(a.run(exactly), QStringLiteral("Tamamlandı"));
        QCOMPARE(a.w.grdsonuc->rowCount(), 50);

        // The last statement that answers with rows is the one shown; a
        // failed text shows none.
        QCOMPARE(a.run(QStringLiteral("SELECT KASAADI FROM Q_Kasa; UPDATE Q_Kasa SET ACIKLAMA = 'A'")),
                 QStringLiteral("Tamamlandı"));
        QCOMPARE(a.w.grdsonuc->rowCount(), 1);
        QCOMPARE(a.w.grdsonuc->item(0, 0)->text(), QStringLiteral("Kasiyer 1"));
        QCOMPARE(a.run(QStringLiteral("SELECT KASAADI FROM Q_Kasa; SELEC 1")), QStringLiteral("KODLAMA HATASI"));
        QCOMPARE(a.w.grdsonuc->rowCount(), 0);
    }

    // Huge values are cut where they are kept, and so is the whole answer:
    // a row of a few huge values does not fill the memory either.
    void valuesAreCut()
    {
        BilledTable t;
        TypedSqlLimits limits;
        limits.valueChars = 10;
        limits.allChars = 25;
        const QString big = t.db().engine() == Engine::Postgres
            ? QStringLiteral("SELECT repeat('ş', 100000) AS a, NULL AS b FROM generate_series(1, 5)")
            : QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 5) "
                             "SELECT replace(hex(zeroblob(50000)), '00', 'ş') AS a, NULL AS b FROM c");
        const TypedSqlResult r = runTypedSql(t.db(), big, limits);
        QCOMPARE(r.columns, (QStringList{"a", "b"}));
        QCOMPARE(r.rows.size(), 3);
        QCOMPARE(r.rows.first(), (QStringList{QString(10, u'ş') + u'…', QString()}));
        QVERIFY(r.more);
    }

    // A statement still running at its limit is stopped, the whole text with
    // it, and the person told so; the limit here is the test's own.
    void timeLimit()
    {
        AdminAtTheTill a;
        a.w.sqlLimits.statementMs = 300;
        const QString slow = a.t.db().engine() == Engine::Postgres
            ? QStringLiteral("SELECT pg_sleep(30)")
            : QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c) SELECT count(*) FROM c");
        QElapsedTimer took;
        took.start();
        QCOMPARE(a.run(kMarker + slow),
                 QStringLiteral("Sorgu 1 saniyede bitmedi ve durduruldu; hiçbir değişiklik kaydedilmedi."));
        QVERIFY2(took.elapsed() < 10000, "the statement ran on past its limit");
        QCOMPARE(countOf(a.t.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Kasa WHERE KASAADI = 'X'")), 0);
        QVERIFY2(logOf(a.t.db()).contains(QStringLiteral("time limit of 300 ms")), qPrintable(logOf(a.t.db())));
        // The next text runs at once.
        QCOMPARE(a.run(kMarker), QStringLiteral("Tamamlandı"));
    }

    // Each statement reaches the engine alone: a piece that the engine
    // reads as two (which the splitter never makes) is refused whole, by
    // PostgreSQL's extended protocol or by SQLite's own reading.
    void oneStatementAtATime()
    {
        BilledTable t;
        Database own;
        QVERIFY(own.open(t.db().target()));
        own.setLogFile(t.db().logFile());
        const QStringList two{QStringLiteral("INSERT INTO Q_Kasa (KASAADI) VALUES ('X'); "
                                             "INSERT INTO Q_Kasa (KASAADI) VALUES ('Y')")};
        if (own.engine() == Engine::Postgres)
            QVERIFY_THROWS_EXCEPTION(DbError, runTypedPostgres(own, two, {}));
        else
            QVERIFY_THROWS_EXCEPTION(DbError, runTypedSqlite(own, two, {}));
        QVERIFY2(logOf(t.db()).contains(own.engine() == Engine::Postgres ? QStringLiteral("multiple commands")
                                                                         : QStringLiteral("more than one statement")),
                 qPrintable(logOf(t.db())));
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Kasa WHERE KASAADI IN ('X', 'Y')")), 0);
    }

    void cleanupTestCase() { m_till.reset(); }

private:
    static Engine DbFixtureEngine() { return jux::test::DbFixture::engineUnderTest(); }

    std::unique_ptr<AdminAtTheTill> m_till;
};

QTEST_MAIN(TestTypedSql)
#include "tst_typed_sql.moc"
