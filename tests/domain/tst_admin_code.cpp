// JUX_DB_TEST: the installation's administrator access code on both
// engines: kept only as a salted hash, checked, changed, the wait after five
// wrong tries in a row (on the set clock, shared by every terminal), and
// the log of wrong tries without what was typed.
#include "core/db/query.h"
#include "domain/admin_code.h"
#include "support/admin_code.h"
#include "support/session_fixture.h"

#include <QFile>
#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;
using Result = jux::AdminCodeCheck::Result;

namespace {

QString logText(Database &db)
{
    QFile log(db.logFile());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

} // namespace

class TestAdminCode : public QObject
{
    Q_OBJECT

private slots:
    // A database that was given no code opens nothing: there is no code of
    // the program's own, the former build default included.
    void noCodeOpensNothing()
    {
        SessionFixture f(QStringLiteral("demo"));
        QVERIFY(!hasAdminCode(f.db()));
        for (const QString &typed : {QStringLiteral("1234567890"), QStringLiteral("100"), QStringLiteral("9999"),
                                     QString()}) {
            const AdminCodeCheck c = checkAdminCode(f.db(), f.clock, typed);
            QCOMPARE(c.result, Result::NotSet);
        }
        QVERIFY(!adminCodeAccepted(f.s, QStringLiteral("1234567890")));
        QCOMPARE(f.prompts.messages.size(), 1);
        QVERIFY2(f.prompts.messages.first().contains(QStringLiteral("--set-admin-code")),
                 qPrintable(f.prompts.messages.first()));
    }

    // The database holds a salted hash with its parameters, never the
    // code; the same code set twice gets a new salt.
    void keptAsASaltedHash()
    {
        SessionFixture f;
        const QString code = jux::test::kTestAdminCode;
        setAdminCode(f.db(), code);
        Query q(f.db(), QStringLiteral("SELECT ozet FROM Q_yonetici_kodu"));
        QVERIFY(q.exec().next());
        const QString first = q.text(QStringLiteral("ozet"));
        QVERIFY(!q.next());
        QVERIFY2(first.startsWith(QStringLiteral("pbkdf2-sha256$")), qPrintable(first));
        QCOMPARE(first.split(u'$').size(), 4);
        QVERIFY(!first.contains(code));
        setAdminCode(f.db(), code);
        QVERIFY(q.exec().next());
        QVERIFY(q.text(QStringLiteral("ozet")) != first);
        QVERIFY(hasAdminCode(f.db()));
    }

    void checksTheTypedCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        const QString code = jux::test::kTestAdminCode;
        QTest::newRow("the code") << code << true;
        QTest::newRow("last digit other") << code.chopped(1) + u'0' << false;
        QTest::newRow("a blank after it") << code + u' ' << false;
        QTest::newRow("its beginning") << code.left(9) << false;
        QTest::newRow("longer") << code + u'1' << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("a user's code") << QStringLiteral("9999") << false;
    }
    void checksTheTypedCode()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        SessionFixture f(QStringLiteral("demo"));
        jux::test::giveAdminCode(f.db());
        QCOMPARE(checkAdminCode(f.db(), f.clock, typed).result, accepted ? Result::Accepted : Result::Wrong);
    }

    // Codes the pad cannot type, too short or one digit over and over are
    // refused and leave the old code in force.
    void refusesAWeakCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("empty") << QString();
        QTest::newRow("five digits") << QStringLiteral("12345");
        QTest::newRow("one digit repeated") << QStringLiteral("0000000000");
        QTest::newRow("letters") << QStringLiteral("12345a789");
        QTest::newRow("longer than the pad") << QStringLiteral("1234567890123456789");
    }
    void refusesAWeakCode()
    {
        QFETCH(QString, code);
        SessionFixture f;
        jux::test::giveAdminCode(f.db());
        QVERIFY(!adminCodeRefusal(code).isEmpty());
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, setAdminCode(f.db(), code));
        QVERIFY(checkAdminCode(f.db(), f.clock, jux::test::kTestAdminCode).accepted());
    }

    // Five wrong tries in a row: no try is taken, not even the right code,
    // for 30 s; another terminal of the same database waits too. After the
    // wait the right code opens and clears the count; a wrong one after the
    // wait starts another. Fewer than five, and a right code between them,
    // make no wait.
    void waitsAfterFiveWrongTries()
    {
        SessionFixture f;
        jux::test::giveAdminCode(f.db());
        const QString right = jux::test::kTestAdminCode;
        const QString wrong = QStringLiteral("111222333");
        for (int i = 0; i < 4; ++i)
            QCOMPARE(checkAdminCode(f.db(), f.clock, wrong).result, Result::Wrong);
        QVERIFY(checkAdminCode(f.db(), f.clock, right).accepted());   // the count starts again
        for (int i = 0; i < 4; ++i)
            QCOMPARE(checkAdminCode(f.db(), f.clock, wrong).result, Result::Wrong);
        QVERIFY(checkAdminCode(f.db(), f.clock, right).accepted());

        for (int i = 0; i < 5; ++i)
            QCOMPARE(checkAdminCode(f.db(), f.clock, wrong).result, Result::Wrong);
        AdminCodeCheck c = checkAdminCode(f.db(), f.clock, right);
        QCOMPARE(c.result, Result::Waiting);
        QCOMPARE(c.secondsLeft, 30);
        {
            std::unique_ptr<Database> other = f.dbf.openSecond();
            QCOMPARE(checkAdminCode(*other, f.clock, right).result, Result::Waiting);
        }
        f.clock.set(f.clock.now().addSecs(29));
        c = checkAdminCode(f.db(), f.clock, right);
        QCOMPARE(c.result, Result::Waiting);
        QCOMPARE(c.secondsLeft, 1);
        // Told through the prompts where a window checks.
        QVERIFY(!adminCodeAccepted(f.s, right));
        QVERIFY2(f.prompts.messages.last().contains(QStringLiteral("1 saniye")), qPrintable(f.prompts.messages.last()));

        f.clock.set(f.clock.now().addSecs(1));
        QCOMPARE(checkAdminCode(f.db(), f.clock, wrong).result, Result::Wrong);   // the sixth in a row
        QCOMPARE(checkAdminCode(f.db(), f.clock, right).result, Result::Waiting);
        f.clock.set(f.clock.now().addSecs(30));
        QVERIFY(checkAdminCode(f.db(), f.clock, right).accepted());
        for (int i = 0; i < 4; ++i)
            QCOMPARE(checkAdminCode(f.db(), f.clock, wrong).result, Result::Wrong);
        QVERIFY(checkAdminCode(f.db(), f.clock, right).accepted());
    }

    // Each wrong try is in the log, counted; what was typed is not.
    void logsWrongTriesWithoutTheCode()
    {
        SessionFixture f;
        jux::test::giveAdminCode(f.db());
        const QString typed = QStringLiteral("864213579");
        QFile::remove(f.db().logFile());
        for (int i = 0; i < 6; ++i)
            checkAdminCode(f.db(), f.clock, typed);
        const QString log = logText(f.db());
        QCOMPARE(log.count(QStringLiteral("wrong administrator access code")), 5);
        QVERIFY2(log.contains(QStringLiteral("(5 in a row); no try taken for 30 s")), qPrintable(log));
        QCOMPARE(log.count(QStringLiteral("not checked")), 1);
        QVERIFY(!log.contains(typed));
        QVERIFY(!log.contains(jux::test::kTestAdminCode));
    }
};

QTEST_MAIN(TestAdminCode)
#include "tst_admin_code.moc"
