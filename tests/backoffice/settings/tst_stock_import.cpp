// JUX_DB_TEST: the stock import from Genius3 on both engines, the Genius3
// stand-in on the same engine as the program's database.
#include "backoffice/settings/stock_import.h"
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "core/db/text_columns.h"
#include "domain/genius_link.h"
#include "support/genius_stand_in.h"
#include "support/session_fixture.h"

#include <QtTest>

using namespace jux;
using jux::test::GeniusStandIn;
using jux::test::SessionFixture;

Q_DECLARE_METATYPE(jux::StockImport)

namespace {

int count(Database &db, const QString &table, const QString &where = QString())
{
    Query q(db, QStringLiteral("SELECT count(*) AS n FROM %1%2").arg(table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
    return q.exec().next() ? q.integer(QStringLiteral("n")) : -1;
}

// A product as the import leaves it, in one line a failure shows whole.
QString product(Database &db, const QString &kodu)
{
    Query q(db, QStringLiteral("SELECT * FROM Q_ITEMS WHERE KODU = :k"));
    if (!q.bind(QStringLiteral("k"), kodu).exec().next())
        return QStringLiteral("<none>");
    return QStringList{q.text(QStringLiteral("ADI")),
                       q.text(QStringLiteral("GRUP")),
                       QString::number(q.num(QStringLiteral("SFIYAT"))),
                       q.text(QStringLiteral("BARKOD")),
                       QString::number(q.num(QStringLiteral("KDV"))),
                       q.text(QStringLiteral("KALITE")),
                       q.text(QStringLiteral("BIRIM")),
                       q.text(QStringLiteral("TANIMI")),
                       QString::number(q.integer(QStringLiteral("satis_dur")))}
        .join(QStringLiteral(" | "));
}

// What a failed import must leave as it was: the menu, its options and
// recipes, and every product's price.
QString menu(Database &db)
{
    QStringList out;
    for (const char *table : {"Q_Grups", "Q_ITEMS_ORTAK", "Q_ITEMS_DETAY"})
        out << QStringLiteral("%1=%2").arg(QLatin1String(table)).arg(count(db, QLatin1String(table)));
    Query q(db, QStringLiteral("SELECT KODU, ADI, GRUP, SFIYAT FROM Q_ITEMS ORDER BY KODU"));
    q.exec();
    while (q.next())
        out << q.text(QStringLiteral("KODU")) + u'/' + q.text(QStringLiteral("ADI")) + u'/' + q.text(QStringLiteral("GRUP"))
                + u'/' + QString::number(q.num(QStringLiteral("SFIYAT")));
    return out.join(u'\n');
}

// The demo restaurant linked to the demo stand-in.
struct DemoLink
{
    SessionFixture f{QStringLiteral("demo")};
    GeniusStandIn genius{f.dbf, &f.s, true};

    DemoLink() { genius.linkFrom(f.db()); }
};

// A stand-in of hand-made cards.
void card(Database &g, qint64 id, const QString &code, qint64 vat, int divisor = 1)
{
    Query(g, QStringLiteral("INSERT INTO STOCK_CARD (ID, CODE, DESCRIPTION, UNIT_DIVISOR, FK_DEPARTMENT_VAT) "
                            "VALUES (:id, :c, :d, :u, :v)"))
        .bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("c"), code)
        .bind(QStringLiteral("d"), QStringLiteral("Ürün ") + code)
        .bind(QStringLiteral("u"), divisor)
        .bind(QStringLiteral("v"), vat)
        .exec();
}

void price(Database &g, qint64 id, qint64 cardId, int num, double unitPrice)
{
    Query(g, QStringLiteral("INSERT INTO STOCK_PRICE (ID, FK_STOCK_CARD, NUM, UNIT_PRICE) VALUES (:id, :c, :n, :p)"))
        .bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("c"), cardId)
        .bind(QStringLiteral("n"), num)
        .bind(QStringLiteral("p"), unitPrice)
        .exec();
}

void barcode(Database &g, qint64 id, qint64 cardId, const QString &code, int priceNo)
{
    Query(g, QStringLiteral("INSERT INTO STOCK_BARCODE (ID, FK_STOCK_CARD, BARCODE, CK_STOCK_PRICE_NO) "
                            "VALUES (:id, :c, :b, :n)"))
        .bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("c"), cardId)
        .bind(QStringLiteral("b"), code)
        .bind(QStringLiteral("n"), priceNo)
        .exec();
}

} // namespace

class TestStockImport : public QObject
{
    Q_OBJECT

private slots:
    // A full import makes the demo stand-in's cards the products: all of
    // them in group EXTRA, the groups, options and recipes gone.
    void fullImportReplacesTheProducts_data()
    {
        QTest::addColumn<QString>("kodu");
        QTest::addColumn<QString>("expected");
        // ADI | GRUP | SFIYAT | BARKOD | KDV | KALITE | BIRIM | TANIMI | satis_dur
        QTest::newRow("one price, no barcode, active") << "C001" << "Mercimek Çorbası | EXTRA | 70 |  | 10 | 1 | 1 | 1001 | 0";
        QTest::newRow("inactive") << "C003" << "İşkembe Çorbası | EXTRA | 100 |  | 10 | 1 | 1 | 1003 | 1";
        QTest::newRow("no extension row") << "A001" << "Karnıyarık | EXTRA | 195 |  | 10 | 1 | 1 | 1007 | 0";
        QTest::newRow("two barcodes: the second, at its price")
            << "D001" << "Ayran | EXTRA | 27.5 | 8690000000012 | 20 | 2 | 1 | 1017 | 0";
        QTest::newRow("one barcode") << "D005" << "Su | EXTRA | 12.5 | 8690000000059 | 20 | 2 | 1 | 1021 | 0";
        QTest::newRow("sold by weight") << "T005" << "Antep Fıstıklı Dondurma | EXTRA | 600 |  | 10 | 1 | 2 | 1027 | 0";
        QTest::newRow("a product Genius3 does not have") << "H001" << "<none>";
    }

    void fullImportReplacesTheProducts()
    {
        QFETCH(QString, kodu);
        QFETCH(QString, expected);
        DemoLink d;
        QVERIFY(count(d.f.db(), QStringLiteral("Q_ITEMS_DETAY")) > 0);
        const StockImportResult r = importStockCards(d.f.s, StockImport::Full);
        QVERIFY(r.connected);
        QCOMPARE(r.inserted, 28);
        QCOMPARE(d.f.prompts.messages, QStringList{QStringLiteral("Tamamlandı")});
        QCOMPARE(product(d.f.db(), kodu), expected);
        Database &db = d.f.db();
        QCOMPARE(count(db, QStringLiteral("Q_ITEMS")), 28);
        QCOMPARE(count(db, QStringLiteral("Q_ITEMS"), QStringLiteral("GRUP = 'EXTRA' AND URUN = 1 AND STOK = 0 AND AFIYAT = 1 "
                                                                       "AND receno = KODU")),
                 28);
        for (const char *table : {"Q_Grups", "Q_ITEMS_ORTAK", "Q_ITEMS_DETAY"})
            QCOMPARE(count(db, QLatin1String(table)), 0);
    }

    // Where a card lacks a row the import looks for, it still comes in.
    void cardsWithRowsMissing_data()
    {
        QTest::addColumn<QString>("kodu");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no price row: price 0") << "P0" << "Ürün P0 | EXTRA | 0 | 111 | 10 | 1 | 1 | 1 | 0";
        QTest::newRow("VAT matching no row: KDV and KALITE 0") << "V0" << "Ürün V0 | EXTRA | 15 |  | 0 | 0 | 1 | 2 | 0";
        QTest::newRow("second barcode naming no price: the first price")
            << "B2" << "Ürün B2 | EXTRA | 20 | 222-b | 10 | 1 | 1 | 3 | 0";
        QTest::newRow("three barcodes: the second") << "B3" << "Ürün B3 | EXTRA | 31 | 333-b | 10 | 1 | 1 | 4 | 0";
        QTest::newRow("the lowest price number first") << "PN" << "Ürün PN | EXTRA | 40 |  | 10 | 1 | 1 | 5 | 0";
    }

    void cardsWithRowsMissing()
    {
        QFETCH(QString, kodu);
        QFETCH(QString, expected);
        SessionFixture f;
        GeniusStandIn genius(f.dbf, &f.s);
        genius.linkFrom(f.db());
        Database &g = genius.db();
        Query(g, QStringLiteral("INSERT INTO VAT (NUM, PERCENTAGE) VALUES (1, 10)")).exec();
        card(g, 1, QStringLiteral("P0"), 1);
        barcode(g, 1, 1, QStringLiteral("111"), 1);
        card(g, 2, QStringLiteral("V0"), 9);
        price(g, 2, 2, 1, 15);
        card(g, 3, QStringLiteral("B2"), 1);
        price(g, 3, 3, 1, 20);
        barcode(g, 2, 3, QStringLiteral("222-a"), 1);
        barcode(g, 3, 3, QStringLiteral("222-b"), 5);
        card(g, 4, QStringLiteral("B3"), 1);
        price(g, 4, 4, 1, 30);
        price(g, 5, 4, 2, 31);
        barcode(g, 4, 4, QStringLiteral("333-a"), 1);
        barcode(g, 5, 4, QStringLiteral("333-b"), 2);
        barcode(g, 6, 4, QStringLiteral("333-c"), 1);
        card(g, 5, QStringLiteral("PN"), 1);
        price(g, 7, 5, 2, 41);
        price(g, 6, 5, 1, 40);

        QCOMPARE(importStockCards(f.s, StockImport::Full).inserted, 5);
        QCOMPARE(product(f.db(), kodu), expected);
    }

    // An update follows Genius3's prices and names, adds its new cards and
    // keeps everything else: groups, options, recipes, and the products
    // Genius3 does not have.
    void updateChangesPricesAndAddsCards()
    {
        DemoLink d;
        Database &db = d.f.db();
        const int products = count(db, QStringLiteral("Q_ITEMS"));
        const int groups = count(db, QStringLiteral("Q_Grups"));
        const int recipes = count(db, QStringLiteral("Q_ITEMS_DETAY"));
        const int options = count(db, QStringLiteral("Q_ITEMS_ORTAK"));
        const QString rawMaterial = product(db, QStringLiteral("H001"));

        const StockImportResult r = importStockCards(d.f.s, StockImport::Update);
        QCOMPARE(r.updated, 24);
        QCOMPARE(r.inserted, 4);
        QCOMPARE(d.f.prompts.messages, QStringList{QStringLiteral("Tamamlandı")});
        QCOMPARE(count(db, QStringLiteral("Q_ITEMS")), products + 4);
        QCOMPARE(count(db, QStringLiteral("Q_Grups")), groups);
        QCOMPARE(count(db, QStringLiteral("Q_ITEMS_DETAY")), recipes);
        QCOMPARE(count(db, QStringLiteral("Q_ITEMS_ORTAK")), options);
        // Changed in place: the group stays.
        QCOMPARE(product(db, QStringLiteral("C001")), QStringLiteral("Mercimek Çorbası | Çorbalar | 70 |  | 10 | 1 | 1 | 1001 | 0"));
        QCOMPARE(product(db, QStringLiteral("D001")),
                 QStringLiteral("Ayran | İçecekler | 27.5 | 8690000000012 | 20 | 2 | 1 | 1017 | 0"));
        QCOMPARE(product(db, QStringLiteral("C003")).section(QStringLiteral(" | "), -1), QStringLiteral("1"));
        // New, as a full import makes them.
        QCOMPARE(product(db, QStringLiteral("I007")), QStringLiteral("Beyti Sarma | EXTRA | 310 |  | 10 | 1 | 1 | 1026 | 0"));
        QCOMPARE(product(db, QStringLiteral("H001")), rawMaterial);
        // What the update does not set stays: the second price level.
        Query level(db, QStringLiteral("SELECT sfiyat2 FROM Q_ITEMS WHERE KODU = 'C001'"));
        QVERIFY(level.exec().next());
        QCOMPARE(level.num(QStringLiteral("sfiyat2")), 69.0);

        // A second update finds every card a product.
        d.f.prompts.messages.clear();
        const StockImportResult again = importStockCards(d.f.s, StockImport::Update);
        QCOMPARE(again.updated, 28);
        QCOMPARE(again.inserted, 0);
    }

    // A failure anywhere leaves the menu as it was and says no
    // "Tamamlandı": the last card cannot be written (its code, cut to the
    // product code's width, is another card's; or the test's own rule
    // refuses its barcode), or Genius3 lacks a table the import reads.
    void failureChangesNothing_data()
    {
        QTest::addColumn<StockImport>("mode");
        QTest::addColumn<QString>("fault");
        QTest::newRow("full, two codes alike once cut") << StockImport::Full << "code";
        QTest::newRow("full, the last card refused") << StockImport::Full << "barcode";
        QTest::newRow("update, the last card refused") << StockImport::Update << "barcode";
        QTest::newRow("full, Genius3 lacks a table") << StockImport::Full << "table";
    }

    void failureChangesNothing()
    {
        QFETCH(StockImport, mode);
        QFETCH(QString, fault);
        DemoLink d;
        Database &g = d.genius.db();
        if (fault == QLatin1String("table")) {
            g.execute(QStringLiteral("DROP TABLE STOCK_CARD_EXTENSION"));
        } else if (fault == QLatin1String("code")) {
            const int width = columnWidth(QStringLiteral("Q_ITEMS"), QStringLiteral("KODU"));
            card(g, 9001, QStringLiteral("Y").repeated(width) + QStringLiteral("-1"), 1);
            card(g, 9002, QStringLiteral("Y").repeated(width) + QStringLiteral("-2"), 1);
        } else {
            d.f.db().execute(QStringLiteral("CREATE UNIQUE INDEX ux_test_barkod ON Q_ITEMS (BARKOD) WHERE BARKOD <> ''"));
            card(g, 9999, QStringLiteral("Z999"), 1);
            barcode(g, 9999, 9999, QStringLiteral("8690000000059"), 1);
        }
        const QString before = menu(d.f.db());
        QVERIFY_THROWS_EXCEPTION(DbError, importStockCards(d.f.s, mode));
        QCOMPARE(menu(d.f.db()), before);
        QVERIFY(d.f.prompts.messages.isEmpty());
        // The program's database works on after the failure.
        QCOMPARE(count(d.f.db(), QStringLiteral("Q_ITEMS"), QStringLiteral("KODU = 'C001'")), 1);
    }

    // Without a Genius3 to reach: "BAGLANTI HATASI", and nothing changes.
    void withoutConnectionNothingChanges_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("no server") << "";
        QTest::newRow("no such file") << "yok.db";
    }

    void withoutConnectionNothingChanges()
    {
        QFETCH(QString, server);
        DemoLink d;
        Query(d.f.db(), QStringLiteral("UPDATE Q_IBM_ENT SET FK_IP_NUM = :s")).bind(QStringLiteral("s"), server).exec();
        const QString before = menu(d.f.db());
        const StockImportResult r = importStockCards(d.f.s, StockImport::Full);
        QVERIFY(!r.connected);
        QCOMPARE(d.f.prompts.messages, QStringList{QStringLiteral("BAGLANTI HATASI")});
        QCOMPARE(menu(d.f.db()), before);
        QVERIFY(!d.f.s.ibmdata->isOpen());
    }

    // No server named: the import goes over the link as it is, when it is
    // open.
    void withoutAServerOverTheOpenLink()
    {
        DemoLink d;
        QVERIFY(connectGeniusLink(d.f.s));
        Query(d.f.db(), QStringLiteral("UPDATE Q_IBM_ENT SET FK_IP_NUM = ''")).exec();
        const QString before = menu(d.f.db());
        const StockImportResult r = importStockCards(d.f.s, StockImport::Full);
        QVERIFY(r.connected);
        QVERIFY(d.f.prompts.messages.contains(QStringLiteral("Tamamlandı")));
        QVERIFY(menu(d.f.db()) != before);
        QVERIFY(d.f.s.ibmdata->isOpen());
    }

    // Neither choice: the link is connected again and nothing else happens.
    void withoutAChoiceOnlyConnects()
    {
        DemoLink d;
        const QString before = menu(d.f.db());
        const StockImportResult r = importStockCards(d.f.s, StockImport::None);
        QVERIFY(r.connected);
        QVERIFY(d.f.s.ibmdata->isOpen());
        QCOMPARE(d.f.prompts.messages, QStringList{QStringLiteral("Tamamlandı")});
        QCOMPARE(menu(d.f.db()), before);
    }

    // Genius3's tables are read once each, however many cards there are;
    // the program's database gets one write per card.
    void readsEachStockTableOnce()
    {
        SessionFixture f;
        GeniusStandIn genius(f.dbf, &f.s);
        genius.linkFrom(f.db());
        genius.addVatRows();
        for (const int cards : {3, 60}) {
            Query(genius.db(), QStringLiteral("DELETE FROM STOCK_CARD")).exec();
            genius.addCards(cards, 1000 * cards);
            const qint64 reads = genius.link.statementCount();
            const qint64 writes = f.db().statementCount();
            QCOMPARE(importStockCards(f.s, StockImport::Full).inserted, cards);
            QCOMPARE(genius.link.statementCount() - reads, 5);
            QVERIFY2(f.db().statementCount() - writes <= cards + 8,
                     qPrintable(QString::number(f.db().statementCount() - writes)));
        }
    }
};

QTEST_GUILESS_MAIN(TestStockImport)
#include "tst_stock_import.moc"
