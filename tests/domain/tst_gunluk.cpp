// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
#include "core/db/query.h"
#include "domain/gunluk.h"
#include "support/session_fixture.h"

#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

// Checks gunluk: each call writes one Q_bugs row from the session's working context, using the
// fixture's clock for the date and time.
class TestGunluk : public QObject
{
    Q_OBJECT

private slots:
    void writesTheRowFromTheWorkingContext_data()
    {
        // When islemyapan is "1", garson and username get the cashier (cash_ed); any other
        // islemyapan is written as the user.
        QTest::addColumn<QString>("islemyapan");
        QTest::addColumn<QString>("sebep");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("itemTrans");
        QTest::addColumn<QString>("billTrans");
        QTest::newRow("nobody authorised yet: the cashier") << "1" << "Adisyon Yaz" << "Ayşe" << "" << "";
        QTest::newRow("last authorising user") << "Mehmet" << "Servis" << "Mehmet" << "" << "";
        // The reason decides the transfer columns. "U.Trans" fills item_trans and "H.Trans" fills
        // bill_trans, each with hall and table as "SALON  5" (two spaces). Other reasons leave
        // both empty.
        QTest::newRow("line transfer source") << "1" << "U.Trans" << "Ayşe" << "SALON  5" << "";
        QTest::newRow("table transfer source") << "Zeynep" << "H.Trans" << "Zeynep" << "" << "SALON  5";
    }

    void writesTheRowFromTheWorkingContext()
    {
        QFETCH(QString, islemyapan);
        QFETCH(QString, sebep);
        QFETCH(QString, user);
        QFETCH(QString, itemTrans);
        QFETCH(QString, billTrans);

        SessionFixture f;
        // Two seconds before midnight: GUN, ZAMAN and the context's tarih must all come from this
        // one clock reading.
        f.clock.set(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
        WorkingContext &c = f.s.ctx;
        c.pos_ed = QStringLiteral("SALON");
        c.masano = QStringLiteral("5");
        c.cash_ed = QStringLiteral("Ayşe");
        c.islemyapan = islemyapan;
        c.adi_ed = 1042;
        c.masahar.total = 187.5;
        c.gun_sebep = sebep;
        c.gun_urun_adi = QStringLiteral("Ads: 1042");
        c.gun_adet = 187.5;
        c.gun_deta = QStringLiteral("Toplam:187,50");
        c.gun_servis = 12.25;

        // gunluk also sets c.tarih to the clock's date, which the next line checks.
        gunluk(f.s);

        QCOMPARE(c.tarih, QDate(2026, 12, 31));
        Query q(f.db(), QStringLiteral("SELECT * FROM Q_bugs"));
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.date(QStringLiteral("GUN")), QDate(2026, 12, 31));
        QCOMPARE(q.text(QStringLiteral("ZAMAN")), QStringLiteral("23:59:58"));
        // garson and username both receive the same resolved user.
        QCOMPARE(q.text(QStringLiteral("garson")), user);
        QCOMPARE(q.text(QStringLiteral("username")), user);
        QCOMPARE(q.text(QStringLiteral("sebep")), sebep);
        QCOMPARE(q.text(QStringLiteral("URUN_ADI")), QStringLiteral("Ads: 1042"));
        QCOMPARE(q.num(QStringLiteral("ADET")), 187.5);
        QCOMPARE(q.text(QStringLiteral("hall_name")), QStringLiteral("SALON"));
        QCOMPARE(q.text(QStringLiteral("masa")), QStringLiteral("5"));
        QCOMPARE(q.num(QStringLiteral("total")), 187.5);
        // adisyon comes from adi_ed (1042), ADET from gun_adet, and total from masahar.total.
        QCOMPARE(q.num(QStringLiteral("adisyon")), 1042.0);
        QCOMPARE(q.text(QStringLiteral("item_trans")), itemTrans);
        QCOMPARE(q.text(QStringLiteral("bill_trans")), billTrans);
        QCOMPARE(q.text(QStringLiteral("deta")), QStringLiteral("Toplam:187,50"));
        // indirim stays 0 because the context sets no discount.
        QCOMPARE(q.num(QStringLiteral("indirim")), 0.0);
        QCOMPARE(q.num(QStringLiteral("servis")), 12.25);
        // Exactly one row per call.
        QVERIFY(!q.next());
    }

    void inputsKeepTheirValuesBetweenRows()
    {
        // A discount leaves gun_servis behind; the next row (a bill print)
        // carries it, as the journal viewer's users expect.
        SessionFixture f;
        WorkingContext &c = f.s.ctx;
        c.pos_ed = QStringLiteral("SALON");
        c.masano = QStringLiteral("2");
        c.cash_ed = QStringLiteral("Ayşe");
        // gun_servis is set once before two calls; gunluk does not clear it, so both rows carry
        // 55.
        c.gun_servis = 55;
        c.gun_sebep = QStringLiteral("Servis");
        gunluk(f.s);
        c.gun_sebep = QStringLiteral("Adisyon Yaz");
        gunluk(f.s);
        // Ordered by S_ID, so the rows come back in the order they were written.
        Query q(f.db(), QStringLiteral("SELECT sebep, servis FROM Q_bugs ORDER BY S_ID"));
        q.exec();
        QStringList seen;
        while (q.next()) {
            seen << q.text(QStringLiteral("sebep"));
            QCOMPARE(q.num(QStringLiteral("servis")), 55.0);
        }
        QCOMPARE(seen, (QStringList{QStringLiteral("Servis"), QStringLiteral("Adisyon Yaz")}));
    }

    void textsWithQuotesArriveIntact()
    {
        SessionFixture f;
        // Apostrophes in the user and product names must come back unchanged.
        f.s.ctx.cash_ed = QStringLiteral("D'Artagnan");
        f.s.ctx.gun_urun_adi = QStringLiteral("Çiğ köfte 'acılı'");
        gunluk(f.s);
        Query q(f.db(), QStringLiteral("SELECT username, URUN_ADI FROM Q_bugs"));
        q.exec().next();
        QCOMPARE(q.text(QStringLiteral("username")), QStringLiteral("D'Artagnan"));
        // The column is looked up as urun_adi here and as URUN_ADI in the SELECT.
        QCOMPARE(q.text(QStringLiteral("urun_adi")), QStringLiteral("Çiğ köfte 'acılı'"));
    }
};

QTEST_GUILESS_MAIN(TestGunluk)
#include "tst_gunluk.moc"
