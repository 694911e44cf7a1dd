// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// A terminal identifier belongs to one running terminal: its connection
// holds it from the login keypad to the end of the run, and again after the
// connection was opened anew.
#include "core/db/query.h"
#include "startup/terminal_claim.h"
#include "support/connection_cut.h"
#include "support/db_fixture.h"

#include <QtTest>

using namespace jux;
using jux::test::DbFixture;
using jux::test::cutServerConnections;

class TestTerminalClaim : public QObject
{
    Q_OBJECT

private slots:
    void oneTerminalPerIdentifier()
    {
        DbFixture f;
        std::unique_ptr<Database> second = f.openSecond();
        QVERIFY(claimTerminalIdentifier(f.db(), QStringLiteral("KASA-1")));
        // The same terminal asking again keeps what it holds.
        QVERIFY(claimTerminalIdentifier(f.db(), QStringLiteral("KASA-1")));
        if (f.engine() == Engine::Sqlite) {
            // One terminal per database file: nothing to keep apart.
            QVERIFY(claimTerminalIdentifier(*second, QStringLiteral("KASA-1")));
            return;
        }
        QVERIFY(!claimTerminalIdentifier(*second, QStringLiteral("KASA-1")));
        QVERIFY(claimTerminalIdentifier(*second, QStringLiteral("KASA-2")));
        QVERIFY(!claimTerminalIdentifier(f.db(), QStringLiteral("KASA-2")));

        // A terminal whose connection went (the program ended, however)
        // leaves its identifier free, as soon as the server has seen it go
        // (its backend ends a moment after the connection closed).
        f.db().close();
        QTRY_VERIFY_WITH_TIMEOUT(claimTerminalIdentifier(*second, QStringLiteral("KASA-1")), 10000);
    }

    // After the server dropped the connections, the terminal that held the
    // identifier takes it again with its next statement, before a second
    // terminal with the same identifier can.
    void heldAgainAfterTheConnectionIsRenewed()
    {
        DbFixture f;
        if (f.engine() == Engine::Sqlite)
            QSKIP("an SQLite connection is a file handle; it is not renewed");
        std::unique_ptr<Database> second = f.openSecond();
        QVERIFY(claimTerminalIdentifier(f.db(), QStringLiteral("KASA-1")));
        cutServerConnections(f);
        Query(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_admin_c")).exec();
        QCOMPARE(f.db().reconnects(), 1);
        QVERIFY(!claimTerminalIdentifier(*second, QStringLiteral("KASA-1")));
    }

    void messagesNameTheIdentifier_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("typed");
        QTest::newRow("plain") << "WD-WCC4N7KX1234" << "--add-terminal WD-WCC4N7KX1234 --hall";
        QTest::newRow("with a blank") << "KASA 2" << "--add-terminal 'KASA 2' --hall";
        QTest::newRow("with a quote") << "O'S" << "--add-terminal 'O'\\''S' --hall";
    }

    void messagesNameTheIdentifier()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, typed);
        ConnectionTarget pg;
        pg.engine = Engine::Postgres;
        pg.host = QStringLiteral("10.0.0.5");
        pg.port = 5433;
        pg.database = QStringLiteral("juxpos");
        const QString text = unregisteredTerminalText(pg, identifier);
        QVERIFY2(text.startsWith(QStringLiteral("Bu terminal kayıtlı değil: ") + identifier), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("juxpos-db --pg 10.0.0.5:5433 --database juxpos ") + typed), qPrintable(text));
        ConnectionTarget lite;
        lite.sqliteFile = QStringLiteral("/srv/pos/juxpos.db");
        QVERIFY(unregisteredTerminalText(lite, identifier).contains(QStringLiteral("juxpos-db --sqlite /srv/pos/juxpos.db ") + typed));
        QCOMPARE(terminalInUseText(identifier).section(u'\n', 0, 0),
                 QStringLiteral("Bu terminal kimliği başka bir terminalde kullanılıyor: ") + identifier);
    }
};

QTEST_GUILESS_MAIN(TestTerminalClaim)
#include "tst_terminal_claim.moc"
