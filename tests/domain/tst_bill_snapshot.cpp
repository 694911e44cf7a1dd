// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The bill as read once from the database: header, hall, terminal,
// customer, grouped lines, VAT groups, the day's rates and the Genius3 table.
#include "core/db/query.h"
#include "domain/bill_snapshot.h"
#include "support/bill_data.h"
#include "support/session_fixture.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

const QDate kToday(2026, 12, 12);

BillSnapshot readTable1(SessionFixture &f)
{
    f.s.ctx.pos_ed = QStringLiteral("SALON");
    f.s.ctx.masano = QStringLiteral("1");
    f.s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
    return readBillSnapshot(f.s);
}

QString describe(const QList<BillLineGroup> &groups)
{
    QStringList out;
    for (const BillLineGroup &g : groups)
        out << QStringLiteral("%1@%2 x%3 =%4").arg(g.ReceteAdi).arg(g.bfiyat).arg(g.Miktar).arg(g.Tutar);
    return out.join(QStringLiteral(" | "));
}

} // namespace

class TestBillSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void readsTheTableOnce()
    {
        SessionFixture f;
        Database &db = f.db();
        BillHeader h;
        h.total = 235;
        h.subtotal = 235;
        h.Adsno = 55;
        h.gelissaat = QStringLiteral("10:45:00");
        setBillHeader(db, h);
        const qint64 first = addBillLine(db, {"C001", "Mercimek Çorbası", 60, 1, 60, "KDV10"});
        addBillLine(db, {"D001", "Ayran", 25, 2, 50, "KDV20"});
        addBillLine(db, {"C001", "Mercimek Çorbası", 60, 1, 60, "KDV10"});
        // The same name at another price (a half portion) is a line of its own.
        addBillLine(db, {"C001", "Mercimek Çorbası", 30, 1, 30, "KDV10"});
        // A product that is not in the product list: on the bill, in no VAT group.
        addBillLine(db, {"X999", "Açık Ürün", 35, 1, 35, "KDV10"});
        // Another table's line stays out.
        addBillLine(db, {"D001", "Ayran", 25, 1, 25, "KDV20", "2"});

        const BillSnapshot b = readTable1(f);
        QVERIFY(b.masahar.loaded);
        QCOMPARE(b.pos_ed, QStringLiteral("SALON"));
        QCOMPARE(b.masano, QStringLiteral("1"));
        QCOMPARE(b.gun, kToday);
        QCOMPARE(b.adisyon, 55);
        QCOMPARE(b.masahar.gelissaat, QStringLiteral("10:45:00"));
        QCOMPARE(b.masahar.subtotal, 235.0);
        QVERIFY(b.salonVar);
        QCOMPARE(b.salon.caption1, QStringLiteral("TEST RESTORAN"));
        QCOMPARE(b.salon.which_prnt, 1);
        QVERIFY(b.terminal.found);
        QVERIFY(!b.cari);

        QCOMPARE(b.satirlar.size(), 5);
        QCOMPARE(b.satirlar.first().QD_ID, first);
        // Grouped by name and unit price, in order of each group's first line.
        QCOMPARE(describe(b.urunler), QStringLiteral("Mercimek Çorbası@60 x2 =120 | Ayran@25 x2 =50 | "
                                                      "Mercimek Çorbası@30 x1 =30 | Açık Ürün@35 x1 =35"));
        QCOMPARE(b.urunler.first().ilkQD_ID, first);

        // Per VAT rate of the product and VAT group of the line, by rate.
        QCOMPARE(b.kdvler.size(), 2);
        QCOMPARE(b.kdvler.at(0).KDV, 10.0);
        QCOMPARE(b.kdvler.at(0).fatura, QStringLiteral("KDV10"));
        QCOMPARE(b.kdvler.at(0).NETFIYAT, 150.0);
        QCOMPARE(b.kdvler.at(1).KDV, 20.0);
        QCOMPARE(b.kdvler.at(1).NETFIYAT, 50.0);
    }

    void customer_data()
    {
        QTest::addColumn<QString>("hesadi");
        QTest::addColumn<QString>("account");   // empty: printed and booked as walk-in
        QTest::newRow("exact name") << "Deniz Turizm Ltd. Şti." << "C0002";
        QTest::newRow("walk-in") << "Günlük Müsteri" << "";
        QTest::newRow("no customer") << "" << "";
        QTest::newRow("a table note names no account") << "Pencere kenarı, doğum günü" << "";
        QTest::newRow("another spelling is another name") << "DENİZ TURİZM LTD. ŞTİ." << "";
        QTest::newRow("a quote is only a character") << "O'Brien" << "C0003";
    }

    void customer()
    {
        QFETCH(QString, hesadi);
        QFETCH(QString, account);
        SessionFixture f;
        Database &db = f.db();
        addCustomer(db, QStringLiteral("C0002"), QStringLiteral("Deniz Turizm Ltd. Şti."),
                    QStringLiteral("0216 444 55 66"), QStringLiteral("Rıhtım Cad. No:20 Kadıköy"));
        addCustomer(db, QStringLiteral("C0003"), QStringLiteral("O'Brien"), QString(), QString());
        BillHeader h;
        h.HESADI = hesadi;
        setBillHeader(db, h);

        const BillSnapshot b = readTable1(f);
        QCOMPARE(b.masahar.HESADI, hesadi);
        QCOMPARE(b.cari ? b.cari->HESNO : QString(), account);
        if (account == QLatin1String("C0002")) {
            QCOMPARE(b.cari->Telefon, QStringLiteral("0216 444 55 66"));
            QCOMPARE(b.cari->Adres, QStringLiteral("Rıhtım Cad. No:20 Kadıköy"));
            QCOMPARE(b.cari->HESADI, hesadi);
        }
    }

    // Rates are matched by the day, whatever time they were entered with; a
    // rate of 0 and other days' rates are left off.
    void todaysRates()
    {
        SessionFixture f;
        Database &db = f.db();
        addRate(db, QDateTime(kToday, QTime(9, 30, 0)), QStringLiteral("EUR"), 35.5);
        addRate(db, QDateTime(kToday.addDays(-1), QTime(23, 59, 59)), QStringLiteral("USD"), 32.0);
        addRate(db, QDateTime(kToday.addDays(1), QTime(0, 0, 0)), QStringLiteral("USD"), 33.0);
        addRate(db, QDateTime(kToday, QTime(0, 0, 0)), QStringLiteral("GBP"), 0);
        addRate(db, QDateTime(kToday, QTime(23, 59, 59)), QStringLiteral("USD"), 32.25);
        // Entered later the same day: the correction counts.
        addRate(db, QDateTime(kToday, QTime(8, 0, 0)), QStringLiteral("EUR"), 36.0);
        addRate(db, QDateTime(kToday, QTime(12, 0, 0)), QStringLiteral("CHF"), 38.0);

        const BillSnapshot b = readTable1(f);
        QCOMPARE(b.kurlar.size(), 2);
        QCOMPARE(b.kurlar.at(0).kisa, QStringLiteral("EUR"));
        QCOMPARE(b.kurlar.at(0).tlsat, 36.0);
        QCOMPARE(b.kurlar.at(1).kisa, QStringLiteral("USD"));
        QCOMPARE(b.kurlar.at(1).tlsat, 32.25);

        f.clock.set(QDateTime(kToday.addDays(2), QTime(12, 0, 0)));
        QVERIFY(readTable1(f).kurlar.isEmpty());
    }

    void settingsRows()
    {
        SessionFixture f;
        Database &db = f.db();
        QVERIFY(readTable1(f).ibmMasa.isEmpty());
        Query(db, QStringLiteral("INSERT INTO Q_IBM_ENT (FK_DATABASE, masa) VALUES ('GENIUS3', '42')")).exec();
        Query(db, QStringLiteral("INSERT INTO Q_IBM_ENT (FK_DATABASE, masa) VALUES ('GENIUS3', '43')")).exec();
        Query(db, QStringLiteral("UPDATE Q_admin_c SET ibmaktar = 1")).exec();
        const BillSnapshot b = readTable1(f);
        QCOMPARE(b.ibmMasa, QStringLiteral("42"));
        QVERIFY(b.terminal.ibmaktar);

        // A table of a hall without settings, on a terminal without a row.
        f.s.ctx.pos_ed = QStringLiteral("YOK");
        f.s.ctx.lblpcadi = QStringLiteral("OTHER");
        const BillSnapshot none = readBillSnapshot(f.s);
        QVERIFY(!none.salonVar);
        QVERIFY(!none.masahar.loaded);
        QVERIFY(!none.terminal.found);
        QVERIFY(none.urunler.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBillSnapshot)
#include "tst_bill_snapshot.moc"
