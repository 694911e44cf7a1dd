// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The three payment openers' shared refusals, in their order: each case of
// the table below is tried on every opener that it concerns, one row each.
#include "core/db/query.h"
#include "mainscreen/payment_opener.h"
#include "mainscreen/quick_payment_opener.h"
#include "mainscreen/split_bill_opener.h"
#include "support/billed_table.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

const QString kHesap = QStringLiteral("Hesap");
const QString kHizli = QStringLiteral("Hızlı Hesap");
const QString kBolme = QStringLiteral("Hesap Bölme");
const QString kFiyat = QStringLiteral("FIYAT GIRISI YAPINIZ");
const QString kYazarKasa = QStringLiteral("Yazar Kasa Aktifken Kullanılmaz");

// Applies the named setup steps in the given order. An unknown name fails the test through QFAIL,
// which returns only from this helper, so the caller must check currentTestFailed before going on.
// "line" gives D001 a total of -1, "subtotal" makes the table's payable -5, and "notable" clears
// the table number.
void prepare(BilledTable &t, const QStringList &setup)
{
    for (const QString &step : setup) {
        if (step == QLatin1String("register"))
            configureRegister(t.db());
        else if (step == QLatin1String("line"))
            t.run(QStringLiteral("UPDATE Q_master_detay SET total = -1 WHERE ReceteKodu = 'D001'"));
        else if (step == QLatin1String("subtotal"))
            t.run(QStringLiteral("UPDATE Q_master_table SET subtotal = -5 WHERE Masa = '1'"));
        else if (step == QLatin1String("aqua"))
            setHallValue(t.db(), QStringLiteral("aqua"), 1);
        else if (step == QLatin1String("password"))
            t.run(QStringLiteral("UPDATE Q_admin_c SET sifreliodeme = 1"));
        else if (step == QLatin1String("notable"))
            t.f.s.ctx.masano.clear();
        else
            QFAIL(qPrintable(step));
    }
}

} // namespace

// One data-driven slot: every row names one opener, the setup steps, the warnings it must show,
// the password pad codes it must ask for and whether its window opens.
class TestOpenerRefusals : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
};

void TestOpenerRefusals::refusals_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<QList<int>>("codes");   // password pad codes asked ("0" answers)
    QTest::addColumn<bool>("shown");

    const QStringList none;
    const QList<int> noCodes;
    // The single pad code that each opener asks for in the payment-password case.
    const QList<int> pad{4048};
    // The index into this list is the index into each case's told, codes and shown arrays, so the
    // order must stay Hesap, Hızlı Hesap, Hesap Bölme.
    const QStringList all{kHesap, kHizli, kBolme};
    // One row per opener: the case, then what each opener does with it.
    struct Case
    {
        const char *name;
        QStringList setup;
        QStringList told[3];
        QList<int> codes[3];
        bool shown[3];
    };
    // Paired setups pin down the order of the checks. With a register row and an unpriced line,
    // the first two openers warn about the price while the split-bill opener warns about the
    // register. Under a prepaid hall only Hızlı Hesap opens, and it still refuses an unpriced
    // line.
    const Case cases[] = {
        {"nothing stands in the way", {}, {none, none, none}, {noCodes, noCodes, noCodes}, {true, true, true}},
        {"a line without its price", {"line"}, {{kFiyat}, {kFiyat}, {kFiyat}}, {noCodes, noCodes, noCodes},
         {false, false, false}},
        {"a register row", {"register"}, {none, none, {kYazarKasa}}, {noCodes, noCodes, noCodes}, {true, true, false}},
        {"a register row and a line without its price", {"register", "line"}, {{kFiyat}, {kFiyat}, {kYazarKasa}},
         {noCodes, noCodes, noCodes}, {false, false, false}},
        {"a negative payable", {"subtotal"}, {none, none, none}, {noCodes, noCodes, noCodes}, {false, false, false}},
        {"a negative payable before the line's price", {"subtotal", "line"}, {none, none, none},
         {noCodes, noCodes, noCodes}, {false, false, false}},
        {"a prepaid hall", {"aqua"}, {none, none, none}, {noCodes, noCodes, noCodes}, {false, true, false}},
        {"a prepaid hall before the line's price", {"aqua", "line"}, {none, {kFiyat}, none}, {noCodes, noCodes, noCodes},
         {false, false, false}},
        {"no table", {"notable"}, {none, none, none}, {noCodes, noCodes, noCodes}, {false, false, false}},
        {"the payment password refused", {"password"}, {none, none, none}, {pad, pad, pad}, {false, false, false}},
        {"the line's price before the password", {"password", "line"}, {{kFiyat}, {kFiyat}, {kFiyat}},
         {noCodes, noCodes, noCodes}, {false, false, false}},
    };
    // Each case expands to three rows, one per opener, named "opener: case"; the eleven cases give
    // 33 rows.
    for (const Case &c : cases) {
        for (int i = 0; i < 3; ++i) {
            QTest::addRow("%s: %s", qPrintable(all.at(i)), c.name)
                << all.at(i) << c.setup << c.told[i] << c.codes[i] << c.shown[i];
        }
    }
}

// A refused opener opens nothing and leaves the payment buttons alone; an
// opener that shows its window takes the buttons away first.
void TestOpenerRefusals::refusals()
{
    QFETCH(QString, opener);
    QFETCH(QStringList, setup);
    QFETCH(QStringList, told);
    QFETCH(QList<int>, codes);
    QFETCH(bool, shown);
    BilledTable t(false);
    prepare(t, setup);
    // Stops here when prepare hit an unknown step, since its QFAIL could not end this slot.
    if (QTest::currentTestFailed())
        return;
    // Counted after the setup, so the final comparison sees only what the opener itself booked.
    const qint64 booked = t.bookedRows();

    bool buttonsOff = false;
    bool offWhenShown = false;
    // The opener calls this before it shows a window; offWhenShown copies the flag inside the
    // window callback to prove the buttons were taken away first.
    const auto beforeShowing = [&] { buttonsOff = true; };
    int windows = 0;
    t.f.prompts.onPayment = [&](double) {
        ++windows;
        offWhenShown = buttonsOff;
        return false;
    };
    t.f.prompts.onQuickPayment = [&] {
        ++windows;
        offWhenShown = buttonsOff;
    };
    // The split-bill window shares the quick-payment counter, so windows counts a shown window the
    // same way for every opener.
    t.f.prompts.onSplitBill = t.f.prompts.onQuickPayment;

    // The three openers report differently: a result with a shown field, a plain bool, and a
    // SplitBillOpening value compared against Shown.
    if (opener == kHesap)
        QCOMPARE(btnHesapKesClick(t.f.s, beforeShowing).shown, shown);
    else if (opener == kHizli)
        QCOMPARE(btncokhizliClick(t.f.s, beforeShowing), shown);
    else
        QCOMPARE(btnhesapbolClick(t.f.s, beforeShowing) == SplitBillOpening::Shown, shown);

    // A shown opener opens exactly one window; a refused one opens none and never calls
    // beforeShowing.
    QCOMPARE(windows, shown ? 1 : 0);
    QCOMPARE(buttonsOff, shown);
    QCOMPARE(offWhenShown, shown);
    QCOMPARE(t.told(), told);
    QCOMPARE(t.f.prompts.passwordCodes, codes);
    // Nothing was booked by opening or refusing.
    QCOMPARE(t.bookedRows(), booked);
}

QTEST_GUILESS_MAIN(TestOpenerRefusals)
#include "tst_opener_refusals.moc"
