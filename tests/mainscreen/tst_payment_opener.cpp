// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// "Hesap": the payment dialog opens on the billed table with its payable;
// what keeps it closed, said or silent.
#include "core/db/query.h"
#include "mainscreen/payment_opener.h"
#include "support/billed_table.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

// Drives btnHesapKesClick against a BilledTable fixture whose prompts object records each payment
// amount, message, task dialog and password code that would have been shown, so the tests read
// those records instead of real windows.
class TestPaymentOpener : public QObject
{
    Q_OBJECT

private slots:
    void opensWithThePayable();
    void refusals_data();
    void refusals();
};

// The dialog gets the bill's payable and works on the table's customer and
// bill; whether it closed the table comes back.
void TestPaymentOpener::opensWithThePayable()
{
    BilledTable t(false);
    // The header gets a customer name, a discount of 20 and a subtotal of 350; the payment prompt
    // is expected to receive 350 as stored, so indtotal is not taken off the amount passed to the
    // dialog.
    Query(t.db(), QStringLiteral("UPDATE Q_master_table SET HESADI = 'Ahmet Yılmaz', indtotal = 20, subtotal = 350 "
                                 "WHERE Masa = '1'")).exec();
    // Emptied first so the name the hook captures can only have come from the opener copying
    // HESADI into the context.
    t.f.s.ctx.cari_ed.clear();
    QString customer;
    // Runs where the payment dialog would open; the context is read at that moment, and returning
    // true stands for a dialog that closed the table, which comes back as r.closed.
    t.f.prompts.onPayment = [&](double) {
        customer = t.f.s.ctx.cari_ed;
        return true;
    };
    const PaymentOpening r = btnHesapKesClick(t.f.s);
    QVERIFY(r.shown);
    QVERIFY(r.closed);
    QCOMPARE(t.f.prompts.payments, QList<double>{350});
    QCOMPARE(customer, QStringLiteral("Ahmet Yılmaz"));
    // The opener also puts the fixture's bill number into the context before the dialog opens.
    QCOMPARE(t.f.s.ctx.adi_ed, t.adisyon);
    QVERIFY(t.f.prompts.messages.isEmpty());
    QVERIFY(t.f.prompts.taskDialogs.isEmpty());
}

// Each row names a setup key that refusals() turns into one change to the billed table, whether
// the dialog should open, the texts expected from messages and task dialogs together, and the
// password pad codes expected.
void TestPaymentOpener::refusals_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<QList<int>>("codes");

    // Rows marked silent expect neither a message nor a dialog, only that the payment dialog stays
    // shut.
    QTest::newRow("no table: silent") << "masano" << false << QStringList{} << QList<int>{};
    QTest::newRow("a negative payable: silent") << "negative" << false << QStringList{} << QList<int>{};
    QTest::newRow("a prepaid hall: silent") << "aqua" << false << QStringList{} << QList<int>{};
    QTest::newRow("a line without its price") << "price" << false << QStringList{"FIYAT GIRISI YAPINIZ"}
                                              << QList<int>{};
    QTest::newRow("a line added after the bill")
        << "unprinted" << false << QStringList{"Masanın adisyonu güncel değil, Lütfen adisyonu tekrar yazdırınız  !"}
        << QList<int>{};
    QTest::newRow("closed on another terminal")
        << "closed" << false << QStringList{"1 Nolu adisyon başka bir terminalde kapatılmış  !"} << QList<int>{};
    // With sifreliodeme on, pad code 4048 is asked; the answer "0" keeps the dialog closed and
    // "1111" lets it open.
    QTest::newRow("payment password refused") << "password0" << false << QStringList{} << QList<int>{4048};
    QTest::newRow("payment password accepted") << "password" << true << QStringList{} << QList<int>{4048};
}

void TestPaymentOpener::refusals()
{
    QFETCH(QString, setup);
    QFETCH(bool, shown);
    QFETCH(QStringList, told);
    QFETCH(QList<int>, codes);
    BilledTable t(false);
    if (setup == QLatin1String("masano"))
        t.f.s.ctx.masano.clear();
    if (setup == QLatin1String("negative"))
        t.run(QStringLiteral("UPDATE Q_master_table SET subtotal = -5 WHERE Masa = '1'"));
    if (setup == QLatin1String("aqua"))
        setHallValue(t.db(), QStringLiteral("aqua"), 1);
    if (setup == QLatin1String("price"))
        t.run(QStringLiteral("UPDATE Q_master_detay SET total = -1 WHERE ReceteKodu = 'D001'"));
    if (setup == QLatin1String("unprinted"))
        t.run(QStringLiteral("UPDATE Q_master_table SET adisyaz = 0 WHERE Masa = '1'"));
    if (setup == QLatin1String("closed"))
        t.run(QStringLiteral("UPDATE Q_adisyon SET islem = 'NAKIT' WHERE adisyon = 1"));
    if (setup.startsWith(QLatin1String("password"))) {
        t.run(QStringLiteral("UPDATE Q_admin_c SET sifreliodeme = 1"));
        t.f.prompts.passwordAnswers << (setup == QLatin1String("password") ? QStringLiteral("1111") : QStringLiteral("0"));
    }

    const PaymentOpening r = btnHesapKesClick(t.f.s);
    QCOMPARE(r.shown, shown);
    QCOMPARE(t.f.prompts.payments.size(), shown ? 1 : 0);
    // Messages come first and task dialog instructions after, so one list of expected texts covers
    // both kinds of prompt.
    QStringList said = t.f.prompts.messages;
    for (const TaskDialog &d : t.f.prompts.taskDialogs)
        said << d.instruction;
    QCOMPARE(said, told);
    // The list stays empty unless a password row switched the terminal's payment password on.
    QCOMPARE(t.f.prompts.passwordCodes, codes);
}

// No widgets are needed: every prompt is answered by the scripted fixture.
QTEST_GUILESS_MAIN(TestPaymentOpener)
#include "tst_payment_opener.moc"
