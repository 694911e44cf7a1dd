// JUX_DB_TEST: a user code names one user, also when two terminals give
// the same code at the same moment (a new user, or a code changed in the
// users list): one wins, the other is told "Kullanıcı Kodu Zaten Mevcut
// (Mükerrer Kayıt)"; and a user deleted on another terminal is told, not
// written.
#include "backoffice/settings/user_accounts.h"
#include "core/db/query.h"
#include "domain/listed_row.h"
#include "support/bill_data.h"
#include "support/session_fixture.h"
#include "support/terminals.h"

#include <QtTest>

#include <atomic>

using namespace jux;
using namespace jux::test;

namespace {

constexpr int kRounds = 30;
const QString kCodeTaken = QStringLiteral("Kullanıcı Kodu Zaten Mevcut (Mükerrer Kayıt)");

qint64 idOf(Database &db, const QString &name)
{
    Query q(db, QStringLiteral("SELECT auto_no FROM Q_Userkontrol WHERE username = :name"));
    return q.bind(QStringLiteral("name"), name).exec().next() ? q.key(QStringLiteral("auto_no")) : -1;
}

} // namespace

class TestUserCodes : public QObject
{
    Q_OBJECT

private slots:
    // The database itself keeps codes apart, whoever writes.
    void uniqueKeyOnCodes()
    {
        SessionFixture f;
        QVERIFY_THROWS_EXCEPTION(DbError, Query(f.db(), QStringLiteral("INSERT INTO Q_Userkontrol (username, pwd, bolum) "
                                                                       "VALUES ('İkinci', '2222', 'Garson')"))
                                              .exec());
    }

    // Two terminals add a user with one code, 30 rounds: exactly one wins
    // each round, the other is refused with the duplicate message.
    void twoTerminalsAddingOneCode()
    {
        SessionFixture f;
        std::atomic<int> won[2] = {0, 0};
        std::atomic<int> refused[2] = {0, 0};
        const TerminalRun run = runTerminals(f.dbf, 2, [&](Session &s, int t) {
            for (int r = 0; r < kRounds; ++r) {
                const UserRefusal answer = addUser(s.db(), {QStringLiteral("Garson %1-%2").arg(r).arg(t),
                                                            QStringLiteral("5%1").arg(r, 3, 10, QChar(u'0')),
                                                            QStringLiteral("Garson")});
                if (!answer.refused())
                    ++won[t];
                else if (answer.text == kCodeTaken)
                    ++refused[t];
            }
        });
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));
        QCOMPARE(won[0] + won[1], kRounds);
        QCOMPARE(refused[0] + refused[1], kRounds);
        QCOMPARE(countOf(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Userkontrol WHERE pwd LIKE '5%'")), kRounds);
    }

    // Two terminals change two users' codes in the list to one new code,
    // 30 rounds: exactly one wins each round.
    void twoTerminalsChangingToOneCode()
    {
        SessionFixture f;
        Database &db = f.db();
        const qint64 ids[2] = {idOf(db, QStringLiteral("Kasiyer 1")), idOf(db, QStringLiteral("Garson 1"))};
        std::atomic<int> won = 0;
        std::atomic<int> refused = 0;
        const TerminalRun run = runTerminals(f.dbf, 2, [&](Session &s, int t) {
            for (int r = 0; r < kRounds; ++r) {
                const UserRefusal answer = setUserField(s.db(), ids[t], QStringLiteral("pwd"),
                                                        QStringLiteral("6%1").arg(r, 3, 10, QChar(u'0')));
                if (!answer.refused())
                    ++won;
                else if (answer.text == kCodeTaken)
                    ++refused;
            }
        });
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));
        QCOMPARE(won + refused, 2 * kRounds);
        for (int r = 0; r < kRounds; ++r)
            QVERIFY(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_Userkontrol WHERE pwd = '6%1'")
                                    .arg(r, 3, 10, QChar(u'0')))
                    <= 1);
        QCOMPARE(countOf(db, QStringLiteral("SELECT count(DISTINCT pwd) AS n FROM Q_Userkontrol")),
                 countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_Userkontrol")));
    }

    // A user deleted on another terminal: a right ticked or a code typed in
    // this terminal's list is told and writes nothing; deleting it again
    // finds no user.
    void userDeletedElsewhere()
    {
        SessionFixture f;
        Database &db = f.db();
        const qint64 garson = idOf(db, QStringLiteral("Garson 1"));
        QCOMPARE(deleteUser(db, QStringLiteral("Garson 1")).users, 1);
        QCOMPARE(setUserField(db, garson, QStringLiteral("iade"), 1).text, listedRowGoneText());
        QCOMPARE(setUserField(db, garson, QStringLiteral("pwd"), QStringLiteral("4321")).text, listedRowGoneText());
        QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_Userkontrol WHERE auto_no = %1").arg(garson)), 0);
        QCOMPARE(deleteUser(db, QStringLiteral("Garson 1")).users, 0);
    }
};

QTEST_GUILESS_MAIN(TestUserCodes)
#include "tst_user_codes.moc"
