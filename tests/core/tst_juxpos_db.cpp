// JUX_DB_TEST: the SQLite variant drives juxpos-db --sqlite, the PostgreSQL
// variant juxpos-db --pg against the test cluster.
//
// Runs the built tool as a separate process, the way the demo script and an
// installer do, and checks the database it leaves behind.
#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/query.h"
#include "domain/admin_code.h"
#include "core/devices/clock.h"
#include "support/admin_code.h"
#include "support/db_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace jux;
using jux::test::DbFixture;

namespace {

// Every new database gets the installation's administrator access code.
const QStringList kCode{QStringLiteral("--admin-code"), jux::test::kTestAdminCode};

// The outcome of one tool run. exitCode stays -1 when the process timed out or did not exit
// normally, so a check for zero fails in those cases.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the tool at the path compiled in as JUXPOS_DB_TOOL and waits up to two minutes. Both
// output streams are read only after the process has finished and are decoded as UTF-8.
Run runTool(const QStringList &args)
{
    QProcess p;
    p.setProgram(QStringLiteral(JUXPOS_DB_TOOL));
    p.setArguments(args);
    p.start();
    Run r;
    // On timeout the process is killed and waited for again, so no process is left behind; err
    // then carries the message instead of the tool's output.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("juxpos-db did not finish");
        return r;
    }
    // After a crash exitCode() means nothing, so the run reports -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Formats a run for QVERIFY2 failure messages: exit code, then both streams.
QString describe(const Run &r)
{
    return QStringLiteral("exit %1\nstdout:\n%2\nstderr:\n%3").arg(r.exitCode).arg(r.out, r.err);
}

// Looks the name up in pg_database through the administrator connection with a bound parameter.
// Returns false both when the database is absent and when that connection cannot be opened.
bool postgresDatabaseExists(const QString &name)
{
    Database admin;
    if (!admin.open(DbFixture::postgresAdminTarget()))
        return false;
    Query q(admin, QStringLiteral("select 1 from pg_database where datname = :n"));
    return q.bind(QStringLiteral("n"), name).exec().next();
}

// Drops the database if the administrator connection opens; its outcome is not checked.
void dropPostgresDatabase(const QString &name)
{
    Database admin;
    if (admin.open(DbFixture::postgresAdminTarget()))
        Dialect::dropPostgresDatabase(admin, name);
}

} // namespace

// m_dir holds SQLite files and printer folders for the whole run. m_pgCreated lists PostgreSQL
// databases for cleanupTestCase to drop. m_serial numbers the targets, and with the process ID in
// each name, runs of this test against one cluster at the same time do not collide.
class TestJuxposDb : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Names are added before the tool runs, so databases left behind by failing slots are dropped
    // too.
    QStringList m_pgCreated;
    int m_serial = 0;

    // DbFixture picks one engine for the whole run; every slot follows it.
    bool onPostgres() const { return DbFixture::engineUnderTest() == Engine::Postgres; }

    // A fresh target on the engine under test: the arguments that name it and
    // the connection that opens it afterwards.
    struct Target
    {
        QStringList args;
        ConnectionTarget connection;
    };

    // Builds a name such as juxdb_<pid>_<n>. For PostgreSQL the connection copies the
    // administrator target and changes only the database, and the name is recorded for cleanup
    // even if it is never created. For SQLite the file in m_dir is only named here; the tool
    // creates it.
    Target freshTarget()
    {
        Target t;
        const QString name = QStringLiteral("juxdb_%1_%2").arg(QCoreApplication::applicationPid()).arg(++m_serial);
        if (onPostgres()) {
            const ConnectionTarget admin = DbFixture::postgresAdminTarget();
            t.connection = admin;
            t.connection.database = name;
            // Host and port are joined with a colon, the form whose port the "bad port" row
            // checks.
            t.args = {QStringLiteral("--pg"), QStringLiteral("%1:%2").arg(admin.host).arg(admin.port),
                      QStringLiteral("--database"), name, QStringLiteral("--user"), admin.user};
            m_pgCreated << name;
        } else {
            t.connection.engine = Engine::Sqlite;
            t.connection.sqliteFile = m_dir.filePath(name + QStringLiteral(".db"));
            t.args = {QStringLiteral("--sqlite"), t.connection.sqliteFile};
        }
        return t;
    }

    bool targetExists(const Target &t) const
    {
        return onPostgres() ? postgresDatabaseExists(t.connection.database) : QFileInfo::exists(t.connection.sqliteFile);
    }

private slots:
    // Stops before any slot runs if the temporary folder could not be made or the tool is not
    // executable; the message names the tool's path.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(QFileInfo(QStringLiteral(JUXPOS_DB_TOOL)).isExecutable(), JUXPOS_DB_TOOL);
    }

    void cleanupTestCase()
    {
        for (const QString &name : std::as_const(m_pgCreated))
            dropPostgresDatabase(name);
    }

    // Runs --demo with a printer folder and a terminal identifier. Every printer path must be an
    // absolute path to an existing file directly in that folder. The single terminal row must hold
    // the identifier in hall SALON, and the tool must print it. On SQLite the file must be
    // readable only by its owner.
    void demoDatabaseGetsPrinterFilesAndTerminal()
    {
        const Target t = freshTarget();
        // Uses the number freshTarget has just taken, so the folder and the database share it.
        const QString printers = m_dir.filePath(QStringLiteral("printers-%1").arg(m_serial));
        const QString terminal = QStringLiteral("WD-WCC4N7KX1234");
        const Run r = runTool(t.args + kCode + QStringList{"--demo", "--printer-dir", printers, "--terminal", terminal});
        QVERIFY2(r.exitCode == 0, qPrintable(describe(r)));

        Database db;
        QVERIFY2(db.open(t.connection), qPrintable(db.lastError()));
        QStringList paths;
        {
            // union all keeps duplicate paths, so the count below counts every reference while the
            // set counts distinct files.
            Query q(db, "select PRNT_PATH as p from Q_Admin_Details union all select which_port from Q_Admin "
                        "union all select which_portad from Q_Admin");
            q.exec();
            while (q.next())
                paths << q.text("p");
        }
        // Six rows of Q_Admin_Details, plus which_port and which_portad of each of the two halls.
        QCOMPARE(paths.size(), 6 + 2 + 2);
        const QString dir = QFileInfo(printers).absoluteFilePath();
        for (const QString &p : std::as_const(paths)) {
            QVERIFY2(QDir::isAbsolutePath(p), qPrintable(p));
            QCOMPARE(QFileInfo(p).absolutePath(), dir);
            QVERIFY2(QFileInfo(p).isFile(), qPrintable(p));
        }
        // One file per department, shared by both halls.
        QCOMPARE(QSet<QString>(paths.begin(), paths.end()).size(), 5);
        // entryList sorted by name must hold exactly these five files and nothing else.
        QCOMPARE(QDir(dir).entryList(QDir::Files, QDir::Name),
                 (QStringList{"adisyon.prn", "bar.prn", "fatura.prn", "mutfak.prn", "tatli.prn"}));

        Query term(db, "select clnum, dpos from Q_admin_c");
        QVERIFY(term.exec().next());
        QCOMPARE(term.text("clnum"), terminal);
        QCOMPARE(term.text("dpos"), QStringLiteral("SALON"));
        // Only one terminal row exists.
        QVERIFY(!term.next());
        QVERIFY2(r.out.contains(terminal), qPrintable(r.out));

        // The demo's users and their codes are for the owner's eyes only.
        if (!onPostgres()) {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(t.connection.sqliteFile).constData(), &st), 0);
            // Masking with 0777 drops the file-type bits from st_mode, leaving only the
            // permissions to compare.
            QCOMPARE(st.st_mode & 0777, mode_t(0600));
        }
    }

    // A second run on the same target without --recreate must fail, name the option and leave the
    // FIRST terminal in place. With --recreate the minimal data set replaces everything. A file
    // made world-readable beforehand must come back with mode 0600, so the old file's permissions
    // are not kept.
    void existingDatabaseIsKeptUnlessRecreated()
    {
        const Target t = freshTarget();
        Run r = runTool(t.args + kCode + QStringList{"--demo", "--terminal", "FIRST"});
        QVERIFY2(r.exitCode == 0, qPrintable(describe(r)));

        r = runTool(t.args + kCode + QStringList{"--data", "minimal"});
        // Refusals mention --recreate, so the user learns how to replace the database.
        QVERIFY2(r.exitCode != 0, qPrintable(describe(r)));
        QVERIFY2(r.err.contains(QStringLiteral("--recreate")), qPrintable(r.err));
        {
            Database db;
            QVERIFY(db.open(t.connection));
            Query q(db, "select clnum from Q_admin_c");
            QVERIFY(q.exec().next());
            QCOMPARE(q.text("clnum"), QStringLiteral("FIRST"));
        }

        if (!onPostgres()) // a file made by hand, open to everybody
            QVERIFY(QFile::setPermissions(t.connection.sqliteFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                       | QFileDevice::ReadOther | QFileDevice::ReadGroup));
        r = runTool(t.args + kCode + QStringList{"--data", "minimal", "--recreate"});
        QVERIFY2(r.exitCode == 0, qPrintable(describe(r)));
        if (!onPostgres()) {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(t.connection.sqliteFile).constData(), &st), 0);
            QCOMPARE(st.st_mode & 0777, mode_t(0600));
        }
        Database db;
        QVERIFY(db.open(t.connection));
        Query q(db, "select clnum from Q_admin_c");
        QVERIFY(q.exec().next());
        QCOMPARE(q.text("clnum"), QStringLiteral("TEST-TERMINAL"));
        Query halls(db, "select count(*) as n from Q_Admin");
        QVERIFY(halls.exec().next());
        // The minimal data set has exactly one hall.
        QCOMPARE(halls.integer("n"), 1);
    }

    // A run that fails after creating the database removes it again, so that
    // the next run does not need --recreate.
    void failedRunLeavesNoDatabase()
    {
        // A plain file stands where the printer folder's parent should be, so making the folder
        // fails after the database has been created. The tool must exit with an error that
        // mentions the printer, and the target must be gone. On PostgreSQL that means the database
        // was dropped.
        const Target t = freshTarget();
        const QString notADir = m_dir.filePath(QStringLiteral("plain-file"));
        QFile f(notADir);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The printer folder would lie below a file, which cannot be created.
        const Run r = runTool(t.args + kCode + QStringList{"--demo", "--printer-dir", notADir + QStringLiteral("/printers")});
        QVERIFY2(r.exitCode != 0, qPrintable(describe(r)));
        QVERIFY2(r.err.contains(QStringLiteral("printer")), qPrintable(r.err));
        QVERIFY(!targetExists(t));
    }

    // The Genius3 stand-in where Q_IBM_ENT.FK_IP_NUM names it, with the demo
    // stock cards; its checks close as Genius3 closes them; a new database
    // is linked to it.
    void genius3StandIn()
    {
        const QString name = QStringLiteral("g3_%1_%2").arg(QCoreApplication::applicationPid()).arg(++m_serial);
        QString server;
        ConnectionTarget target;
        if (onPostgres()) {
            const ConnectionTarget admin = DbFixture::postgresAdminTarget();
            // The database name follows a slash after the port, unlike the --pg form in
            // freshTarget.
            server = QStringLiteral("%1:%2/%3").arg(admin.host).arg(admin.port).arg(name);
            target = admin;
            target.database = name;
            m_pgCreated << name;
        } else {
            server = m_dir.filePath(name + QStringLiteral(".db"));
            target.sqliteFile = server;
        }
        Run r = runTool({QStringLiteral("--genius3"), server, QStringLiteral("--demo")});
        QVERIFY2(r.exitCode == 0, qPrintable(describe(r)));
        {
            Database g;
            QVERIFY2(g.open(target), qPrintable(g.lastError()));
            Query cards(g, "select count(*) as n from STOCK_CARD");
            QVERIFY(cards.exec().next());
            QCOMPARE(cards.integer("n"), 28);
            // The enclosing scope closes this connection before the tool opens the same database.
            Query(g, "insert into CHECK_HEADER (ID, TABLE_NUM, GROSS_TOTAL) values (77, 4, 150)").exec();
        }
        r = runTool({QStringLiteral("--genius3"), server, QStringLiteral("--close-check"), QStringLiteral("77")});
        QVERIFY2(r.exitCode == 0, qPrintable(describe(r)));
        {
            Database g;
            QVERIFY(g.open(target));
            Query check(g, "select FK_TRANSACTION_HEADER as t from CHECK_HEADER where ID = 77");
            QVERIFY(check.exec().next());
            // Closing the check links it to a transaction header, here the first one with key 1.
            QCOMPARE(check.key("t"), 1);
        }
        r = runTool({QStringLiteral("--genius3"), server, QStringLiteral("--close-check"), QStringLiteral("77")});
        // A check that is already closed counts as not open, so it cannot be closed twice.
        QVERIFY2(r.exitCode != 0 && r.err.contains(QStringLiteral("no open check 77")), qPrintable(describe(r)));
        r = runTool({QStringLiteral("--genius3"), server, QStringLiteral("--demo")});
        QVERIFY2(r.exitCode != 0 && r.err.contains(QStringLiteral("--recreate")), qPrintable(describe(r)));

        const Target t = freshTarget();
        // The link is stored as the given text and is not resolved to a path; the 50-character
        // limit is checked in refusesBadArguments_data.
        r = runTool(t.args + kCode + QStringList{"--data", "minimal", "--genius3-link", "genius3.db"});
        QVERIFY2(r.exitCode == 0, qPrintable(describe(r)));
        Database db;
        QVERIFY(db.open(t.connection));
        Query link(db, "select FK_IP_NUM from Q_IBM_ENT order by Q_I");
        QVERIFY(link.exec().next());
        QCOMPARE(link.text("FK_IP_NUM"), QStringLiteral("genius3.db"));
    }

    // --demo-day on an existing demo database: today's rates of the
    // currencies where the day has none (a second run adds nothing), and
    // the Genius3 hand-over on in the first terminal row only where the
    // database is linked.
    void demoDayOnAnExistingDatabase()
    {
        // For both a linked and an unlinked demo database: insert today's EUR rate at 9:30, then
        // run --demo-day twice. Today must show EUR at its inserted value and the added GBP and
        // USD rates once each. The first terminal's ibmaktar flag must match whether the database
        // is linked.
        const QDate today = QDate::currentDate();
        for (const bool linked : {true, false}) {
            const Target t = freshTarget();
            QStringList create = t.args + kCode + QStringList{"--demo"};
            if (linked)
                create << QStringLiteral("--genius3-link") << QStringLiteral("genius3.db");
            Run r = runTool(create);
            QVERIFY2(r.exitCode == 0, qPrintable(describe(r)));
            {
                Database db;
                QVERIFY(db.open(t.connection));
                // The tool must leave this existing EUR row alone, so 40 appears in the result
                // instead of the tool's own rate.
                Query(db, "insert into kur (kurdate, kisa, ad, tlsat, tlal) values (:d, 'EUR', 'Euro', 40, 39)")
                    .bind(QStringLiteral("d"), QDateTime(today, QTime(9, 30)))
                    .exec();
            }
            // Duplicates from the second run would show up twice in the exact list below.
            for (int run = 0; run < 2; ++run) {
                r = runTool(t.args + QStringList{"--demo-day"});
                QVERIFY2(r.exitCode == 0, qPrintable(describe(r)));
            }
            Database db;
            QVERIFY(db.open(t.connection));
            // The half-open range from today to tomorrow takes in rows at any time of today.
            Query rates(db, "select kisa, tlsat from kur where kurdate >= :d and kurdate < :e order by kisa");
            rates.bind(QStringLiteral("d"), today).bind(QStringLiteral("e"), today.addDays(1)).exec();
            QStringList got;
            while (rates.next())
                got << rates.text("kisa") + u'=' + QString::number(rates.num("tlsat"));
            QCOMPARE(got, (QStringList{"EUR=40", "GBP=43.8", "USD=34.5"}));
            Query term(db, "select ibmaktar from Q_admin_c order by ID_MS");
            QVERIFY(term.exec().next());
            // Only the first row by ID_MS is read; the flag must follow linked.
            QCOMPARE(term.flag("ibmaktar"), linked);
        }
    }

    // Another terminal in an existing database: the demo terminal's
    // settings or another terminal's, its own identifier and hall; what
    // cannot be registered is refused and changes nothing.
    void addTerminalToAnExistingDatabase()
    {
        // Sets custom values on FIRST, then adds KASA-2 in hall BAHÇE without --like and KASA-3
        // like FIRST. Three refused additions follow: a repeated identifier, an unknown hall and
        // an unknown --like terminal. The final rows show that KASA-2 got defaults, KASA-3 copied
        // FIRST, and the refusals changed nothing.
        const Target t = freshTarget();
        Run r = runTool(t.args + kCode + QStringList{"--demo", "--terminal", "FIRST"});
        QVERIFY2(r.exitCode == 0, qPrintable(describe(r)));
        {
            Database db;
            QVERIFY(db.open(t.connection));
            // These values differ from the defaults, so a later copy of them can be told apart
            // from a fresh terminal.
            Query(db, "update Q_admin_c set sorusure = 7, kritik = 1, abiyer = '/dev/usb/lp0' where clnum = 'FIRST'").exec();
        }
        // The non-ASCII hall name must pass through the arguments and come back unchanged from the
        // database.
        r = runTool(t.args + QStringList{"--add-terminal", "KASA-2", "--hall", "BAHÇE"});
        QVERIFY2(r.exitCode == 0, qPrintable(describe(r)));
        QVERIFY2(r.out.contains(QStringLiteral("KASA-2")), qPrintable(r.out));
        r = runTool(t.args + QStringList{"--add-terminal", "KASA-3", "--hall", "SALON", "--like", "FIRST"});
        QVERIFY2(r.exitCode == 0, qPrintable(describe(r)));

        struct Refused
        {
            QStringList args;
            QString message;
        };
        const QList<Refused> refusals = {
            {{"--add-terminal", "KASA-2", "--hall", "SALON"}, "registered already"},
            {{"--add-terminal", "KASA-4", "--hall", "TERAS"}, "no hall \"TERAS\""},
            {{"--add-terminal", "KASA-4", "--hall", "SALON", "--like", "NOPE"}, "no terminal NOPE"},
        };
        // Each refusal must exit with an error and print its own message to stderr.
        for (const Refused &refused : refusals) {
            r = runTool(t.args + refused.args);
            QVERIFY2(r.exitCode != 0, qPrintable(describe(r)));
            QVERIFY2(r.err.contains(refused.message), qPrintable(describe(r)));
        }

        Database db;
        QVERIFY(db.open(t.connection));
        Query q(db, "select clnum, dpos, pcadi, odemebutonu, yonetim, kritik, sorusure, abiyer from Q_admin_c order by ID_MS");
        q.exec();
        QStringList rows;
        while (q.next())
            rows << QStringList{q.text("clnum"), q.text("dpos"), q.text("odemebutonu"), QString::number(q.integer("yonetim")),
                                QString::number(q.integer("kritik")), QString::number(q.integer("sorusure")), q.text("abiyer")}
                        .join(u'|');
        // KASA-2 has kritik and sorusure at 0 and no abiyer. KASA-3 repeats FIRST's edited values
        // under its own identifier.
        QCOMPARE(rows, (QStringList{"FIRST|SALON|NAKIT|1|1|7|/dev/usb/lp0", "KASA-2|BAHÇE|NAKIT|1|0|0|",
                                    "KASA-3|SALON|NAKIT|1|1|7|/dev/usb/lp0"}));
    }

    // A database made empty beforehand (the server's set-up script makes it
    // for a role that may not create databases) is filled where it stands.
    void emptyPostgresDatabaseIsFilled()
    {
        // Creates an empty PostgreSQL database through the administrator connection first. The
        // tool must fill it in place and say so, and a second run must refuse it like any other
        // database that holds tables.
        if (!onPostgres())
            QSKIP("an SQLite database is a file the tool creates");
        const Target t = freshTarget();
        {
            Database admin;
            QVERIFY(admin.open(DbFixture::postgresAdminTarget()));
            Dialect::createPostgresDatabase(admin, t.connection.database);
        }
        Run r = runTool(t.args + kCode + QStringList{"--data", "minimal"});
        QVERIFY2(r.exitCode == 0, qPrintable(describe(r)));
        QVERIFY2(r.out.contains(QStringLiteral("Filling the empty database")), qPrintable(r.out));
        // Once it holds tables, it is kept as any other.
        r = runTool(t.args + kCode + QStringList{"--data", "minimal"});
        QVERIFY2(r.exitCode != 0 && r.err.contains(QStringLiteral("--recreate")), qPrintable(describe(r)));
        Database db;
        QVERIFY(db.open(t.connection));
        Query q(db, "select clnum from Q_admin_c");
        QVERIFY(q.exec().next());
        QCOMPARE(q.text("clnum"), QStringLiteral("TEST-TERMINAL"));
    }

    // A database without a data set gets the one administrator user with
    // the code chosen for it, and the installation's access code; both are
    // given or asked, never defaulted. --set-admin-code changes the latter,
    // also in a database made before the code had a table.
    void databaseWithoutDataSetGetsItsAdministrator()
    {
        const Target t = freshTarget();
        // No data set is chosen, so the administrator user code is what the database gets.
        Run r = runTool(t.args + kCode + QStringList{"--admin-user-code", "48261"});
        QVERIFY2(r.exitCode == 0, qPrintable(describe(r)));
        // Neither the user code nor the access code may appear in the tool's standard output.
        QVERIFY2(!r.out.contains(QStringLiteral("48261")) && !r.out.contains(jux::test::kTestAdminCode), qPrintable(r.out));
        // The same clock serves every checkAdminCode call in this slot.
        SystemClock clock;
        {
            Database db;
            QVERIFY(db.open(t.connection));
            Query q(db, "select username, pwd, bolum, yonetim from Q_Userkontrol");
            QVERIFY(q.exec().next());
            QCOMPARE(q.text("username"), kAdministratorUserName);
            QCOMPARE(q.text("pwd"), QStringLiteral("48261"));
            QCOMPARE(q.text("bolum"), QStringLiteral("Admin"));
            QCOMPARE(q.integer("yonetim"), 1);
            QVERIFY(!q.next());
            QVERIFY(checkAdminCode(db, clock, jux::test::kTestAdminCode).accepted());
            // As a database made before the code had its table.
            db.execute(QStringLiteral("DROP TABLE Q_yonetici_kodu"));
        }
        // No kCode here: --admin-code carries the new value that --set-admin-code stores. The
        // table dropped above has to be made again for that.
        r = runTool(t.args + QStringList{"--set-admin-code", "--admin-code", "730194628"});
        QVERIFY2(r.exitCode == 0, qPrintable(describe(r)));
        Database db;
        QVERIFY(db.open(t.connection));
        QVERIFY(checkAdminCode(db, clock, QStringLiteral("730194628")).accepted());
        // The earlier code must now be rejected as Wrong.
        QCOMPARE(checkAdminCode(db, clock, jux::test::kTestAdminCode).result, AdminCodeCheck::Result::Wrong);
    }

    // Each row's arguments must make the tool exit with an error and put the row's message on
    // stderr. Most rows name x.db, which refusesBadArguments then checks was never created.
    void refusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no database") << QStringList{"--demo"} << "--sqlite";
        QTest::newRow("no access code and no terminal") << QStringList{"--sqlite", "x.db", "--demo"} << "--admin-code";
        QTest::newRow("a weak access code") << QStringList{"--sqlite", "x.db", "--demo", "--admin-code", "100"}
                                            << "--admin-code";
        QTest::newRow("no user code and no terminal") << QStringList{"--sqlite", "x.db"} + kCode << "--admin-user-code";
        QTest::newRow("a user code beside a data set")
            << QStringList{"--sqlite", "x.db", "--demo", "--admin-user-code", "48261"} + kCode << "without a data set";
        QTest::newRow("a new access code that creates") << QStringList{"--sqlite", "x.db", "--set-admin-code", "--demo"}
                                                        << "does not belong";
        QTest::newRow("both engines") << QStringList{"--sqlite", "x.db", "--pg", "localhost"} << "exactly one";
        QTest::newRow("server without database") << QStringList{"--pg", "localhost:5432"} << "--database";
        // 99999 is above the largest TCP port, 65535.
        QTest::newRow("bad port") << QStringList{"--pg", "localhost:99999", "--database", "x"} << "port";
        QTest::newRow("two data sets") << QStringList{"--sqlite", "x.db", "--demo", "--data", "minimal"} << "not both";
        QTest::newRow("unknown data set") << QStringList{"--sqlite", "x.db", "--data", "nosuch"} << "available: demo, minimal";
        QTest::newRow("terminal without data") << QStringList{"--sqlite", "x.db", "--terminal", "T1"} << "data set";
        QTest::newRow("unknown option") << QStringList{"--sqlite", "x.db", "--bogus"} << "bogus";
        QTest::newRow("stand-in with a terminal") << QStringList{"--genius3", "x.db", "--terminal", "T1"} << "does not belong";
        QTest::newRow("stand-in and a database") << QStringList{"--genius3", "x.db", "--sqlite", "y.db"} << "exactly one";
        QTest::newRow("a check without a stand-in") << QStringList{"--sqlite", "x.db", "--close-check", "5"} << "--genius3";
        QTest::newRow("a check that is no number") << QStringList{"--genius3", "x.db", "--close-check", "five"} << "check ID";
        // 51 characters, one more than the limit the message names.
        QTest::newRow("a link too long") << QStringList{"--sqlite", "x.db", "--genius3-link", QString(51, u'g')} << "50";
        QTest::newRow("a demo day that creates") << QStringList{"--sqlite", "x.db", "--demo-day", "--demo"}
                                                 << "does not belong to --demo-day";
        QTest::newRow("a demo day of a stand-in") << QStringList{"--genius3", "x.db", "--demo-day"} << "does not belong";
        QTest::newRow("a terminal without its hall") << QStringList{"--sqlite", "x.db", "--add-terminal", "T2"} << "--hall HALL";
        QTest::newRow("a hall without a terminal") << QStringList{"--sqlite", "x.db", "--hall", "SALON"}
                                                   << "belongs to --add-terminal";
        QTest::newRow("a terminal added while creating") << QStringList{"--sqlite", "x.db", "--demo", "--add-terminal", "T2",
                                                                        "--hall", "SALON"}
                                                         << "does not belong to --add-terminal";
        // All arguments are valid, but x.db does not exist, so --add-terminal must fail to open it
        // instead of creating it.
        QTest::newRow("a terminal in no database") << QStringList{"--sqlite", "x.db", "--add-terminal", "T2", "--hall", "SALON"}
                                                   << "cannot open";
    }

    // Runs the tool directly with m_dir as working folder and a one-minute limit, then checks the
    // exit code and the message.
    void refusesBadArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        // Relative names land in a private folder should the tool wrongly go ahead.
        QProcess p;
        p.setWorkingDirectory(m_dir.path());
        p.setProgram(QStringLiteral(JUXPOS_DB_TOOL));
        p.setArguments(args);
        p.start();
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitCode() != 0, qPrintable(err));
        QVERIFY2(err.contains(message), qPrintable(err));
        // With the working folder set to m_dir, an absent x.db shows that none of the rows created
        // a database.
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("x.db"))));
    }
};

QTEST_GUILESS_MAIN(TestJuxposDb)
#include "tst_juxpos_db.moc"
