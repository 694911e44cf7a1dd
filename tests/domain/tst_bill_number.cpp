// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// Bill numbers: the highest in the register plus 1 with a placeholder row,
// kept by a billed table, never handed out twice by terminals at once.
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/bill_number.h"
#include "support/bill_data.h"
#include "support/db_fixture.h"

#include <QtTest>
#include <atomic>
#include <latch>
#include <mutex>
#include <thread>

using namespace jux;
using namespace jux::test;

namespace {

void addRegisterRow(Database &db, double adisyon, const QString &islem)
{
    Query(db, QStringLiteral("INSERT INTO Q_adisyon (adisyon, islem, tutar) VALUES (:a, :islem, 10)"))
        .bind(QStringLiteral("a"), adisyon)
        .bind(QStringLiteral("islem"), islem)
        .exec();
}

qint64 headerNumber(Database &db, const QString &masa)
{
    Query q(db, QStringLiteral("SELECT Adsno FROM Q_master_table WHERE hall_name = 'SALON' AND Masa = :m"));
    q.bind(QStringLiteral("m"), masa).exec().next();
    return q.key(QStringLiteral("Adsno"));
}

// Runs `work` on `terminals` connections of their own at the same moment.
void atOnce(const DbFixture &dbf, int terminals, const std::function<void(Database &, int)> &work,
            QStringList *errors)
{
    std::latch start(terminals);
    std::mutex lock;
    std::vector<std::thread> threads;
    for (int i = 0; i < terminals; ++i) {
        threads.emplace_back([&, i] {
            Database db;
            const bool opened = db.open(dbf.target());
            start.arrive_and_wait();
            try {
                if (!opened)
                    throw DbError(db.lastError());
                work(db, i);
            } catch (const std::exception &e) {
                std::lock_guard<std::mutex> g(lock);
                *errors << QString::fromStdString(e.what());
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
}

} // namespace

class TestBillNumber : public QObject
{
    Q_OBJECT

private slots:
    void firstNumberAndPlaceholder()
    {
        DbFixture f;
        QCOMPARE(newBillNumber(f.db()), 1);
        Query q(f.db(), QStringLiteral("SELECT * FROM Q_adisyon"));
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.num(QStringLiteral("adisyon")), 1.0);
        // Only the number: not paid, no amounts.
        QVERIFY(q.isNull(QStringLiteral("islem")));
        QVERIFY(q.isNull(QStringLiteral("tarih")));
        QCOMPARE(q.num(QStringLiteral("tutar")), 0.0);
        QVERIFY(!q.next());
        QCOMPARE(newBillNumber(f.db()), 2);
    }

    // A paid bill holds one row per payment type; rows without a number
    // (0) do not count.
    void highestPlusOne()
    {
        DbFixture f;
        Database &db = f.db();
        addRegisterRow(db, 7, QStringLiteral("NAKIT"));
        addRegisterRow(db, 12, QStringLiteral("NAKIT"));
        addRegisterRow(db, 12, QStringLiteral("KREDI KARTI"));
        addRegisterRow(db, 9, QString());
        Query(db, QStringLiteral("INSERT INTO Q_adisyon (islem) VALUES ('Transfer')")).exec();
        QCOMPARE(newBillNumber(db), 13);
        QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE adisyon = 13")), 1);
    }

    void rolledBackWithTheCaller()
    {
        DbFixture f;
        Database &db = f.db();
        {
            Transaction tx(db);
            QCOMPARE(newBillNumber(db), 1);
            // No commit: the caller failed after taking the number.
        }
        QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_adisyon")), 0);
        QCOMPARE(newBillNumber(db), 1);
    }

    void tableKeepsItsNumber()
    {
        DbFixture f;
        Database &db = f.db();
        addRegisterRow(db, 40, QStringLiteral("NAKIT"));
        addBillLine(db, {"C001", "Mercimek Çorbası", 60, 1, 60, "KDV10"});
        addBillLine(db, {"D001", "Ayran", 25, 1, 25, "KDV20"});
        addBillLine(db, {"D001", "Ayran", 25, 1, 25, "KDV20", "2"});

        const TableBillNumber first = tableBillNumber(db, QStringLiteral("SALON"), QStringLiteral("1"));
        QCOMPARE(first.adisyon, 41);
        QVERIFY(first.yeni);
        QCOMPARE(headerNumber(db, QStringLiteral("1")), 41);
        QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_detay WHERE Adsno = 41")), 2);

        // A line added after the bill gets the number at the next press.
        addBillLine(db, {"D001", "Ayran", 25, 1, 25, "KDV20"});
        const TableBillNumber again = tableBillNumber(db, QStringLiteral("SALON"), QStringLiteral(" 1 "));
        QCOMPARE(again.adisyon, 41);
        QVERIFY(!again.yeni);
        QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_detay WHERE Adsno = 41")), 3);
        QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE adisyon = 41")), 1);
        // The other table's line is not touched.
        QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_detay WHERE Adsno = 0")), 1);

        const TableBillNumber none = tableBillNumber(db, QStringLiteral("SALON"), QStringLiteral("99"));
        QCOMPARE(none.adisyon, 0);
        QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_adisyon")), 2);
    }

    // Terminals allocating at the same moment never share a number, and
    // each number has exactly its one placeholder.
    void distinctUnderConcurrency()
    {
        // PostgreSQL is the shared server; the embedded file only shows that
        // waiting writers neither fail nor collide.
        const bool postgres = DbFixture::engineUnderTest() == Engine::Postgres;
        const int terminals = postgres ? 8 : 4;
        const int each = postgres ? 50 : 20;
        DbFixture f;
        QStringList errors;
        std::mutex lock;
        QList<qint64> numbers;
        atOnce(f, terminals, [&](Database &db, int) {
            for (int n = 0; n < each; ++n) {
                const qint64 number = newBillNumber(db);
                std::lock_guard<std::mutex> g(lock);
                numbers << number;
            }
        }, &errors);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0)));
        const int total = terminals * each;
        QCOMPARE(numbers.size(), total);
        std::sort(numbers.begin(), numbers.end());
        for (int i = 0; i < total; ++i)
            QCOMPARE(numbers.at(i), qint64(i + 1));
        QCOMPARE(countOf(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_adisyon")), total);
        QCOMPARE(countOf(f.db(), QStringLiteral("SELECT count(DISTINCT adisyon) AS n FROM Q_adisyon")), total);
    }

    // Terminals billing tables at once: each table one number, a table
    // billed on several terminals at once still one.
    void tablesBilledAtOnce()
    {
        constexpr int kTerminals = 6;
        DbFixture f;
        Database &db = f.db();
        for (int t = 1; t <= 6; ++t)
            addBillLine(db, {"D001", "Ayran", 25, 1, 25, "KDV20", QString::number(t)});
        QStringList errors;
        std::mutex lock;
        QHash<QString, QSet<qint64>> seen;
        atOnce(f, kTerminals, [&](Database &own, int i) {
            // Every terminal bills every table, starting at a different one.
            for (int k = 0; k < 6; ++k) {
                const QString masa = QString::number(1 + (i + k) % 6);
                const qint64 number = tableBillNumber(own, QStringLiteral("SALON"), masa).adisyon;
                std::lock_guard<std::mutex> g(lock);
                seen[masa].insert(number);
            }
        }, &errors);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0)));
        QSet<qint64> all;
        for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
            QCOMPARE(it.value().size(), 1);
            QCOMPARE(headerNumber(db, it.key()), *it.value().begin());
            all.unite(it.value());
        }
        QCOMPARE(all.size(), 6);
        QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_adisyon")), 6);
    }
};

QTEST_GUILESS_MAIN(TestBillNumber)
#include "tst_bill_number.moc"
