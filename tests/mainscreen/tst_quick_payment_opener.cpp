// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// "Hızlı Hesap": the table reloaded and, where the terminal asks for it, a
// password accepted before the quick-payment window opens.
#include "core/db/query.h"
#include "mainscreen/quick_payment_opener.h"
#include "support/billed_table.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

class TestQuickPaymentOpener : public QObject
{
    Q_OBJECT

private slots:
    void opens_data();
    void opens();
    void reloadsTheTable();
};

void TestQuickPaymentOpener::opens_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QList<int>>("codes");   // password pad codes asked
    QTest::addColumn<bool>("shown");

    QTest::newRow("no password asked") << "" << QList<int>{} << true;
    QTest::newRow("the terminal asks, the pad accepts") << "password" << QList<int>{4048} << true;
    QTest::newRow("the terminal asks, the pad refuses") << "password0" << QList<int>{4048} << false;
    QTest::newRow("a prepaid hall too") << "aqua" << QList<int>{} << true;
    QTest::newRow("no table on the panel") << "notable" << QList<int>{} << false;
}

void TestQuickPaymentOpener::opens()
{
    QFETCH(QString, setup);
    QFETCH(QList<int>, codes);
    QFETCH(bool, shown);
    BilledTable t(false);
    if (setup.startsWith(QLatin1String("password"))) {
        t.run(QStringLiteral("UPDATE Q_admin_c SET sifreliodeme = 1"));
        t.f.prompts.passwordAnswers << (setup == QLatin1String("password") ? QStringLiteral("1111") : QStringLiteral("0"));
    }
    if (setup == QLatin1String("aqua"))
        setHallValue(t.db(), QStringLiteral("aqua"), 1);
    if (setup == QLatin1String("notable"))
        t.f.s.ctx.masano.clear();

    QCOMPARE(btncokhizliClick(t.f.s), shown);
    QCOMPARE(t.f.prompts.quickPayments, shown ? 1 : 0);
    QCOMPARE(t.f.prompts.passwordCodes, codes);
    QVERIFY(t.f.prompts.messages.isEmpty());
}

// The window works on the table as it stands when it opens, not as the
// panel last showed it.
void TestQuickPaymentOpener::reloadsTheTable()
{
    BilledTable t(false);
    t.run(QStringLiteral("UPDATE Q_master_table SET HESADI = '204', indtotal = 20, subtotal = 350 WHERE Masa = '1'"));
    t.run(QStringLiteral("DELETE FROM Q_master_detay WHERE ReceteKodu = 'D001'"));
    WorkingContext seen;
    t.f.prompts.onQuickPayment = [&] { seen = t.f.s.ctx; };

    QVERIFY(btncokhizliClick(t.f.s));
    QCOMPARE(seen.toplam_ed, 350.0);
    QCOMPARE(seen.ind_ed, 20.0);
    QCOMPARE(seen.cari_ed, QStringLiteral("204"));
    QCOMPARE(seen.adi_ed, 1);
    QCOMPARE(seen.masadetay.size(), 2);
}

QTEST_GUILESS_MAIN(TestQuickPaymentOpener)
#include "tst_quick_payment_opener.moc"
