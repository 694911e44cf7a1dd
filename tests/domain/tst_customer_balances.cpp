// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The customer balances from the ledger: "B/A Güncelle" keeps the accounts
// without ledger rows as they are, "Cari Data Güncelle" sets them to 0;
// both read the ledger with a fixed number of statements, and a refresh
// that fails leaves every balance as it was.
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "domain/customer_balances.h"
#include "support/session_fixture.h"

#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

namespace {

struct Accounts
{
    SessionFixture f;

    // `count` accounts C1, C2, ... with a balance typed on their cards, and
    // the ledger: C1 debited and credited, C2 only credited, a row of an
    // account that is gone; the others have no ledger rows.
    explicit Accounts(int count = 3)
    {
        exec(QStringLiteral("DELETE FROM Q_Customer"));
        exec(QStringLiteral("DELETE FROM Q_Customer_details"));
        Query add(db(), QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Borc, Alacak, Bakiye) "
                                       "VALUES (:no, :ad, 5, 6, 7)"));
        for (int i = 1; i <= count; ++i)
            add.bind(QStringLiteral("no"), QStringLiteral("C%1").arg(i))
                .bind(QStringLiteral("ad"), QStringLiteral("Işık %1").arg(i))
                .exec();
        exec(QStringLiteral("INSERT INTO Q_Customer_details (HESNO, HESADI, Borc, Alacak) VALUES "
                            "('C1', 'Işık 1', 300, 0), ('C1', 'Işık 1', 0, 120.5), ('C2', 'Işık 2', 0, 50), "
                            "('X9', 'Silinmiş', 70, 0)"));
    }

    Database &db() { return f.db(); }
    void exec(const QString &sql) { Query(db(), sql).exec(); }

    QStringList balance(const QString &hesno)
    {
        Query q(db(), QStringLiteral("SELECT Borc, Alacak, Bakiye FROM Q_Customer WHERE HESNO = :no"));
        q.bind(QStringLiteral("no"), hesno).exec();
        if (!q.next())
            return {};
        return {QString::number(q.num(QStringLiteral("Borc")), 'g', 15),
                QString::number(q.num(QStringLiteral("Alacak")), 'g', 15),
                QString::number(q.num(QStringLiteral("Bakiye")), 'g', 15)};
    }
};

void run(Database &db, const QString &which)
{
    if (which == QLatin1String("refresh"))
        refreshCustomerBalances(db);
    else
        updateBalances(db);
}

} // namespace

class TestCustomerBalances : public QObject
{
    Q_OBJECT

private slots:
    void fromTheLedger_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("unbooked");   // an account without ledger rows afterwards
        QTest::newRow("B/A Güncelle") << "update" << QStringList{"5", "6", "7"};
        QTest::newRow("Cari Data Güncelle") << "refresh" << QStringList{"0", "0", "0"};
    }

    void fromTheLedger()
    {
        QFETCH(QString, which);
        QFETCH(QStringList, unbooked);
        Accounts a;
        run(a.db(), which);
        QCOMPARE(a.balance(QStringLiteral("C1")), (QStringList{"300", "120.5", "179.5"}));
        QCOMPARE(a.balance(QStringLiteral("C2")), (QStringList{"0", "50", "-50"}));
        QCOMPARE(a.balance(QStringLiteral("C3")), unbooked);
        // The ledger's row of a gone account makes no account.
        QVERIFY(a.balance(QStringLiteral("X9")).isEmpty());
    }

    // The statements do not grow with the accounts.
    void fixedStatements_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("B/A Güncelle") << "update";
        QTest::newRow("Cari Data Güncelle") << "refresh";
    }

    void fixedStatements()
    {
        QFETCH(QString, which);
        qint64 statements[2] = {0, 0};
        const int counts[2] = {3, 60};
        for (int i = 0; i < 2; ++i) {
            Accounts a(counts[i]);
            const qint64 before = a.db().statementCount();
            run(a.db(), which);
            statements[i] = a.db().statementCount() - before;
        }
        QCOMPARE(statements[1], statements[0]);
        QVERIFY(statements[0] <= 2);
    }

    // The zeroing and the sums land together or not at all.
    void failedRefreshChangesNothing()
    {
        Accounts a;
        // The monthly view names the column; it goes first.
        a.db().execute(QStringLiteral("DROP VIEW Q_CUSTOMER_MONTHLY2"));
        a.db().execute(QStringLiteral("ALTER TABLE Q_Customer_details RENAME COLUMN Alacak TO Alacak_eski"));
        QVERIFY_THROWS_EXCEPTION(DbError, refreshCustomerBalances(a.db()));
        for (const char *hesno : {"C1", "C2", "C3"})
            QCOMPARE(a.balance(QString::fromLatin1(hesno)), (QStringList{"5", "6", "7"}));
    }
};

QTEST_GUILESS_MAIN(TestCustomerBalances)
#include "tst_customer_balances.moc"
