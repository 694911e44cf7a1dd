// JUX_DB_TEST: new product codes, the VAT check, starting and cancelling a
// stock count and confirming a branch order, on both engines.
#include "backoffice/stock/branch_order.h"
#include "backoffice/stock/product_rules.h"
#include "backoffice/stock/stock_count.h"
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "support/session_fixture.h"
#include "support/terminals.h"

#include <QSet>
#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

// Registers QuantityAnswer with the meta-type system, which QTest::addColumn and QFETCH need
// before it can be a data column in orderQuantity.
Q_DECLARE_METATYPE(jux::QuantityAnswer)

namespace {

// Returns column n of the first row, or -1 when the query gives no row. :p is bound only for a
// non-null param, so the default QString() leaves queries without that placeholder untouched.
int count(Database &db, const QString &sql, const QString &param = QString())
{
    Query q(db, sql);
    if (!param.isNull())
        q.bind(QStringLiteral("p"), param);
    return q.exec().next() ? int(q.key(QStringLiteral("n"))) : -1;
}

// Writes one movement row of an item in a department. The tests below derive expected quantities
// as Giren − Cikan − Zayi, summed over these rows.
void movement(Database &db, const QString &kodu, const QString &department, double giren, double cikan, double zayi)
{
    Query(db, QStringLiteral("INSERT INTO Q_Items_mov (StokKodu, department, Giren, Cikan, Zayi) "
                             "VALUES (:k, :d, :g, :c, :z)"))
        .bind(QStringLiteral("k"), kodu)
        .bind(QStringLiteral("d"), department)
        .bind(QStringLiteral("g"), giren)
        .bind(QStringLiteral("c"), cikan)
        .bind(QStringLiteral("z"), zayi)
        .exec();
}

// The count rows of a department, one text per row.
QStringList countRows(Database &db, const QString &department)
{
    // Every column is read, but each row keeps only code, name, group, AMBMIKTAR, expected
    // quantity, ISO date and time, joined by '|'.
    Query q(db, QStringLiteral("SELECT * FROM Q_ITEMS_INVENTORY2 WHERE department = :d ORDER BY StokKodu"));
    q.bind(QStringLiteral("d"), department).exec();
    QStringList out;
    while (q.next())
        out << QStringList{q.text(QStringLiteral("StokKodu")), q.text(QStringLiteral("StokAdi")),
                           q.text(QStringLiteral("Grup")), q.text(QStringLiteral("AMBMIKTAR")),
                           QString::number(q.num(QStringLiteral("kalan"))), toDate(q.value(QStringLiteral("tarih"))).toString(Qt::ISODate),
                           q.text(QStringLiteral("Saat"))}
                   .join(u'|');
    return out;
}

// Makes inserts into Q_ORDER_DETAY of the item `kodu` fail, as a server
// going away half-way through would.
void refuseOrderOf(Database &db, const QString &kodu)
{
    // SQLite can raise from a trigger body directly; RAISE(ABORT) makes the insert of that code
    // fail.
    if (db.engine() == Engine::Sqlite) {
        db.execute(QStringLiteral("CREATE TRIGGER refuse_order BEFORE INSERT ON Q_ORDER_DETAY WHEN NEW.KODU = '%1' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(kodu));
        return;
    }
    // PostgreSQL triggers call a function, so the plpgsql function is made first and the trigger
    // below uses it. NEW.kodu is lowercase because unquoted names fold to lowercase there.
    db.execute(QStringLiteral("CREATE OR REPLACE FUNCTION refuse_order() RETURNS trigger LANGUAGE plpgsql AS "
                              "$$ BEGIN IF NEW.kodu = '%1' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$").arg(kodu));
    db.execute(QStringLiteral("CREATE TRIGGER refuse_order BEFORE INSERT ON Q_ORDER_DETAY FOR EACH ROW EXECUTE FUNCTION refuse_order()"));
}

} // namespace

class TestStockRules : public QObject
{
    Q_OBJECT

private slots:
    void newCodesCountOnFromTheTakenOnes()
    {
        SessionFixture f;
        const QDateTime now(QDate(2026, 12, 12), QTime(9, 5, 7));
        // The code is the clock's moment as digits: 2026-12-12 09:05:07 gives 20261212090507.
        QCOMPARE(newProductCode(f.db(), now), QStringLiteral("20261212090507"));

        QStringList codes;
        for (int i = 0; i < 3; ++i) {
            // The clock is set back before each add, so all three products fall in the same second
            // and the later ones get -2 and -3.
            f.clock.set(now);
            codes << addProduct(f.s, NewProduct{QStringLiteral("Ürün %1").arg(i), QStringLiteral("Çorbalar"), 50, 10, QStringLiteral("KDV10")});
        }
        QCOMPARE(codes, (QStringList{QStringLiteral("20261212090507"), QStringLiteral("20261212090507-2"),
                                     QStringLiteral("20261212090507-3")}));
        // A gap left by a deleted product is not reused: the code stays unique
        // against what was printed under the old one.
        Query(f.db(), QStringLiteral("DELETE FROM Q_ITEMS WHERE KODU = :k")).bind(QStringLiteral("k"), QStringLiteral("20261212090507-2")).exec();
        // With -3 still present, the next suffix is -4 and not the freed -2.
        QCOMPARE(newProductCode(f.db(), now), QStringLiteral("20261212090507-4"));
        // The next second starts afresh.
        QCOMPARE(newProductCode(f.db(), now.addSecs(1)), QStringLiteral("20261212090508"));

        Query q(f.db(), QStringLiteral("SELECT receno, URUN, KDV, DEPARTMENT FROM Q_ITEMS WHERE KODU = :k"));
        QVERIFY(q.bind(QStringLiteral("k"), QStringLiteral("20261212090507-3")).exec().next());
        // The stored row repeats its code in receno and has URUN 1.
        QCOMPARE(q.text(QStringLiteral("receno")), QStringLiteral("20261212090507-3"));
        QCOMPARE(q.integer(QStringLiteral("URUN")), 1);
        QCOMPARE(q.num(QStringLiteral("KDV")), 10.0);
    }

    void vatCheck_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<bool>("differs");
        QTest::newRow("same") << QStringLiteral("KDV10") << 10.0 << false;
        QTest::newRow("same number, other text") << QStringLiteral("KDV20") << 20.000 << false;
        QTest::newRow("differs") << QStringLiteral("KDV10") << 20.0 << true;
        QTest::newRow("fraction differs") << QStringLiteral("KDV10") << 10.5 << true;
        // A missing or unknown department leaves nothing to compare, so the check reports no
        // difference.
        QTest::newRow("no department") << QString() << 8.0 << false;
        QTest::newRow("unknown department") << QStringLiteral("YOK") << 8.0 << false;
    }
    void vatCheck()
    {
        QFETCH(QString, department);
        QFETCH(double, kdv);
        QFETCH(bool, differs);
        SessionFixture f;
        QCOMPARE(vatDiffers(f.db(), department, kdv), differs);
        // This is the message the products window shows when a save is refused for differing
        // rates.
        QCOMPARE(vatDiffersText(), QStringLiteral("KDV ORANLARI FARKLI"));
    }

    void companionTakesTheSoldProductsCode()
    {
        SessionFixture f;
        // The lookup is by exact product name: a stock item's name gives an empty code, and so
        // does the same name in other case.
        QCOMPARE(soldProductCode(f.db(), QStringLiteral("Köfte")), QStringLiteral("I002"));
        QCOMPARE(soldProductCode(f.db(), QStringLiteral("Kıyma")), QString());   // a stock item, not sold
        QCOMPARE(soldProductCode(f.db(), QStringLiteral("köfte")), QString());
    }

    void countStartsWithTheExpectedQuantities()
    {
        SessionFixture f;
        // The date and time stamped on the count rows come from this clock: 2026-12-12 and
        // 14:30:15.
        f.clock.set(QDateTime(QDate(2026, 12, 12), QTime(14, 30, 15)));
        // Expected for MUTFAK: H001 is (10 − 2 − 0.5) + (5 − 1 − 0) = 11.5 and H002 is 0 − 3 − 0 =
        // -3. BAR's 100 stays out, and C001 gives no row.
        movement(f.db(), QStringLiteral("H001"), QStringLiteral("MUTFAK"), 10, 2, 0.5);
        movement(f.db(), QStringLiteral("H001"), QStringLiteral("MUTFAK"), 5, 1, 0);
        movement(f.db(), QStringLiteral("H001"), QStringLiteral("BAR"), 100, 0, 0);
        movement(f.db(), QStringLiteral("H002"), QStringLiteral("MUTFAK"), 0, 3, 0);
        // A sold product's movements are not counted.
        movement(f.db(), QStringLiteral("C001"), QStringLiteral("MUTFAK"), 0, 4, 0);

        // Counting the statements the database ran around the call pins how many a start costs for
        // this department.
        const qint64 before = f.db().statementCount();
        QCOMPARE(startCount(f.s, QStringLiteral("MUTFAK")), CountStart::Started);
        // The department's hold, the check for an open count and one
        // insert for every item.
        QCOMPARE(f.db().statementCount() - before, qint64(3));
        QCOMPARE(countRows(f.db(), QStringLiteral("MUTFAK")),
                 (QStringList{QStringLiteral("H001|Kırmızı Mercimek|Hammadde|Kg|11.5|2026-12-12|14:30:15"),
                              QStringLiteral("H002|Kıyma|Hammadde|Kg|-3|2026-12-12|14:30:15")}));

        // A second start is refused and writes nothing, the other
        // department is a count of its own.
        QCOMPARE(startCount(f.s, QStringLiteral("MUTFAK")), CountStart::AlreadyOpen);
        QCOMPARE(countOpenText(), QStringLiteral("Depo Sayım İşlemi Girilmiş Yönetimden İptal Ediniz"));
        // Still two rows in the whole table: the refused start added no third.
        QCOMPARE(count(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_ITEMS_INVENTORY2")), 2);
        QCOMPARE(startCount(f.s, QStringLiteral("BAR")), CountStart::Started);
        // Only H001 moved in BAR, so its count has one row.
        QCOMPARE(countRows(f.db(), QStringLiteral("BAR")).size(), 1);

        // Cancelling discards one department's count, which can then start anew.
        cancelCount(f.db(), QStringLiteral("MUTFAK"));
        QCOMPARE(countRows(f.db(), QStringLiteral("MUTFAK")), QStringList());
        QCOMPARE(countRows(f.db(), QStringLiteral("BAR")).size(), 1);
        QCOMPARE(startCount(f.s, QStringLiteral("MUTFAK")), CountStart::Started);
        QCOMPARE(countRows(f.db(), QStringLiteral("MUTFAK")).size(), 2);
    }

    void departmentWithoutMovementsStartsNothing()
    {
        SessionFixture f;
        movement(f.db(), QStringLiteral("H001"), QStringLiteral("MUTFAK"), 1, 0, 0);
        // The MUTFAK movement does not make BAR countable: the start gives NothingToCount and the
        // table stays empty.
        QCOMPARE(startCount(f.s, QStringLiteral("BAR")), CountStart::NothingToCount);
        QCOMPARE(count(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_ITEMS_INVENTORY2")), 0);
        // Nothing was started, so nothing stands in the way later.
        movement(f.db(), QStringLiteral("H001"), QStringLiteral("BAR"), 1, 0, 0);
        QCOMPARE(startCount(f.s, QStringLiteral("BAR")), CountStart::Started);
    }

    // Q_KALANS sums movements per item and department. For MUTFAK that is 10 + 4 = 14 in, 2 out
    // and 1 zayi, so 14 − 2 − 1 = 11 left. For BAR it is 3 in and 3 left. Rows are ordered by
    // department, so BAR comes first.
    void stockOnHandView()
    {
        SessionFixture f;
        movement(f.db(), QStringLiteral("H002"), QStringLiteral("MUTFAK"), 10, 2, 1);
        movement(f.db(), QStringLiteral("H002"), QStringLiteral("MUTFAK"), 4, 0, 0);
        movement(f.db(), QStringLiteral("H002"), QStringLiteral("BAR"), 3, 0, 0);
        Query q(f.db(), QStringLiteral("SELECT * FROM Q_KALANS WHERE StokKodu = :k ORDER BY department"));
        q.bind(QStringLiteral("k"), QStringLiteral("H002")).exec();
        QStringList rows;
        while (q.next())
            rows << QStringList{q.text(QStringLiteral("department")), q.text(QStringLiteral("ADI")), q.text(QStringLiteral("BIRIM")),
                                QString::number(q.num(QStringLiteral("AFIYAT"))), QString::number(q.num(QStringLiteral("giren"))),
                                QString::number(q.num(QStringLiteral("cikan"))), QString::number(q.num(QStringLiteral("zayi"))),
                                QString::number(q.num(QStringLiteral("kalan")))}
                        .join(u'|');
        QCOMPARE(rows, (QStringList{QStringLiteral("BAR|Kıyma|Kg|0|3|0|0|3"), QStringLiteral("MUTFAK|Kıyma|Kg|0|14|2|1|11")}));
    }

    void orderQuantity_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QuantityAnswer>("answer");
        QTest::addColumn<double>("quantity");
        // Accepted text may use a point or a comma as the decimal mark and may carry surrounding
        // spaces, as " 0,25 " shows.
        QTest::newRow("whole") << QStringLiteral("3") << QuantityAnswer::Accepted << 3.0;
        QTest::newRow("point") << QStringLiteral("2.5") << QuantityAnswer::Accepted << 2.5;
        QTest::newRow("comma") << QStringLiteral(" 0,25 ") << QuantityAnswer::Accepted << 0.25;
        QTest::newRow("zero") << QStringLiteral("0") << QuantityAnswer::NotPositive << 0.0;
        QTest::newRow("negative") << QStringLiteral("-1") << QuantityAnswer::NotPositive << 0.0;
        QTest::newRow("empty") << QString() << QuantityAnswer::NotANumber << 0.0;
        QTest::newRow("text") << QStringLiteral("iki") << QuantityAnswer::NotANumber << 0.0;
        // "inf", 1e308, a 16-digit whole number and a text with thousands separators are all
        // refused as NotANumber, not only letters and the empty text.
        QTest::newRow("infinite") << QStringLiteral("inf") << QuantityAnswer::NotANumber << 0.0;
        QTest::newRow("exponent") << QStringLiteral("1e308") << QuantityAnswer::NotANumber << 0.0;
        QTest::newRow("16 digits") << QStringLiteral("1234567890123456") << QuantityAnswer::NotANumber << 0.0;
        QTest::newRow("thousands and comma") << QStringLiteral("1.234,50") << QuantityAnswer::NotANumber << 0.0;
    }
    void orderQuantity()
    {
        QFETCH(QString, typed);
        QFETCH(QuantityAnswer, answer);
        QFETCH(double, quantity);
        double got = 0;
        QCOMPARE(readOrderQuantity(typed, &got), answer);
        // got starts at 0 and must still read 0 on every refusal, so a refused text leaves no
        // quantity behind.
        QCOMPARE(got, quantity);
        // The refusal text is empty exactly for the accepted inputs.
        QCOMPARE(orderQuantityRefusal(typed).isEmpty(), answer == QuantityAnswer::Accepted);
    }

    void orderIsWrittenWhole()
    {
        SessionFixture f;
        const QDate day(2026, 12, 12);
        BasketRow a, b, none;
        // basketRowFor fills a line for the item, day and quantity and returns whether it could; a
        // sold product such as C001 gives false.
        QVERIFY(basketRowFor(f.db(), QStringLiteral("H001"), day, 2.5, &a));
        QVERIFY(basketRowFor(f.db(), QStringLiteral("H002"), day, 1, &b));
        QVERIFY(!basketRowFor(f.db(), QStringLiteral("C001"), day, 1, &none));   // a sold product

        confirmOrder(f.db(), {});
        QCOMPARE(count(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_ORDER_DETAY")), 0);

        confirmOrder(f.db(), {a, b});
        Query q(f.db(), QStringLiteral("SELECT * FROM Q_ORDER_DETAY ORDER BY ORDER_ID"));
        q.exec();
        QStringList rows;
        while (q.next())
            rows << QStringList{q.text(QStringLiteral("SIPTAR")), q.text(QStringLiteral("KODU")), q.text(QStringLiteral("ADI")),
                                q.text(QStringLiteral("BIRIM")), QString::number(q.num(QStringLiteral("BIRIMAGR"))),
                                QString::number(q.num(QStringLiteral("BIRIMMIK"))), QString::number(q.num(QStringLiteral("AFIYAT")))}
                        .join(u'|');
        // Lines come out in basket order. Both items have BIRIMAGR 1 and AFIYAT 0, and BIRIMMIK
        // holds the quantities 2.5 and 1.
        QCOMPARE(rows, (QStringList{QStringLiteral("2026-12-12|H001|Kırmızı Mercimek|Kg|1|2.5|0"),
                                    QStringLiteral("2026-12-12|H002|Kıyma|Kg|1|1|0")}));

        // A line that cannot be written takes the whole basket with it.
        refuseOrderOf(f.db(), QStringLiteral("H002"));
        QVERIFY_THROWS_EXCEPTION(DbError, confirmOrder(f.db(), {a, b}));
        // Still two rows. H001 comes first in the basket, yet only the two lines of the earlier
        // call remain, so confirmOrder writes all of a basket or none of it.
        QCOMPARE(count(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_ORDER_DETAY")), 2);
    }

    // Terminals at work at the same moment (PostgreSQL: real concurrency).
    void terminalsAddProductsAtOnce()
    {
        SessionFixture f;
        if (f.db().engine() != Engine::Postgres)
            QSKIP("needs a server that several connections write at once");
        // Eight terminals add 50 products each, all at the fixture clock's second. All 400 codes
        // share the base 20261212120000.
        const auto run = jux::test::runTerminals(f.dbf, 8, [](Session &s, int terminal) {
            for (int i = 0; i < 50; ++i)
                addProduct(s, NewProduct{QStringLiteral("T%1-%2").arg(terminal).arg(i), QStringLiteral("Çorbalar"), 10, 10, QString()});
        });
        // Failures reported by the terminals are joined one per line into the failure message.
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));
        QCOMPARE(count(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_ITEMS WHERE GRUP = 'Çorbalar' AND KODU LIKE :p"),
                       QStringLiteral("20261212120000%")),
                 400);
        // Counting distinct codes as well shows that no two of the 400 products share a code.
        QCOMPARE(count(f.db(), QStringLiteral("SELECT count(DISTINCT KODU) AS n FROM Q_ITEMS WHERE KODU LIKE :p"),
                       QStringLiteral("20261212120000%")),
                 400);
    }

    void twoTerminalsChooseOneDepartment()
    {
        SessionFixture f;
        movement(f.db(), QStringLiteral("H001"), QStringLiteral("MUTFAK"), 4, 0, 0);
        movement(f.db(), QStringLiteral("H002"), QStringLiteral("MUTFAK"), 6, 0, 0);
        QList<CountStart> outcome(2);
        // Both terminals start MUTFAK at the same time, and each writes its result to its own slot
        // of outcome.
        const auto run = jux::test::runTerminals(f.dbf, 2, [&](Session &s, int terminal) {
            outcome[terminal] = startCount(s, QStringLiteral("MUTFAK"));
        });
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));
        QCOMPARE(outcome.count(CountStart::Started), 1);
        QCOMPARE(outcome.count(CountStart::AlreadyOpen), 1);
        // Only one count's two rows exist, not four.
        QCOMPARE(count(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_ITEMS_INVENTORY2")), 2);
    }
};

QTEST_GUILESS_MAIN(TestStockRules)
#include "tst_stock_rules.moc"
