// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The payment dialog's rules without its window: the amount keypad, "Sil"
// and backspace, "Tümü" and "Kalan", the tendered amount and the change,
// amounts typed into the grid, "Seç Kapat" right after showing, and the
// payment rows that belong to one showing of one terminal.
#include "core/db/query.h"
#include "orders/payment_model.h"
#include "support/billed_table.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// The billed table 1 (370) with the payment dialog's model shown on it.
struct Shown : BilledTable
{
    Shown()
    {
        model.setSession(&f.s);
        model.FormShow(amount);
    }

    double stored(int row)
    {
        Query q(db(), QStringLiteral("SELECT tutar FROM Q_sanal WHERE sanal_id = :id"));
        q.bind(QStringLiteral("id"), model.rows().at(row).sanal_id).exec().next();
        return q.num(QStringLiteral("tutar"));
    }

    // Keys by caption; "Sil" and "<" (backspace) too.
    void press(const QStringList &keys)
    {
        for (const QString &k : keys) {
            if (k == QLatin1String("Sil"))
                model.sil();
            else if (k == QLatin1String("<"))
                model.backspace();
            else
                model.pressKey(k);
        }
    }

    PaymentModel model;
};

} // namespace

class TestPaymentModel : public QObject
{
    Q_OBJECT

private slots:
    // What the keypad's entry pays: an amount, or nothing for what is no
    // amount; never an infinite or astronomical figure.
    void entryValue_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<double>("amount");
        QTest::newRow("amount") << "12.5" << 12.5;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("inf") << "inf" << 0.0;
        QTest::newRow("nan") << "nan" << 0.0;
        QTest::newRow("exponent") << "1e308" << 0.0;
        QTest::newRow("16 digits") << "9999999999999999" << 0.0;
        QTest::newRow("negative") << "-5" << 0.0;
    }
    void entryValue()
    {
        QFETCH(QString, entry);
        QFETCH(double, amount);
        QCOMPARE(PaymentModel::entryValue(entry), amount);
    }
    void showing();
    void amountKeys_data();
    void amountKeys();
    void keysRightAfterShowing();
    void tumuAndKalan();
    void tenderedAndChange_data();
    void tenderedAndChange();
    void amountTypedIntoTheGrid_data();
    void amountTypedIntoTheGrid();
    void amountsNoBookKeeps_data();
    void amountsNoBookKeeps();
    void secKapatRightAfterShowing();
    void rowsOfOneShowingOfOneTerminal();
};

// Every offered type at 0 in SIRA order, the first current and the one the
// keypad types into.
void TestPaymentModel::showing()
{
    Shown t;
    QStringList types;
    for (const PaymentRow &r : t.model.rows())
        types << r.odeme + QLatin1Char('=') + QString::number(r.tutar);
    QCOMPARE(types, (QStringList{"NAKIT=0", "KREDI KARTI=0", "KREDI=0"}));
    QCOMPARE(t.model.current(), 0);
    QCOMPARE(int(t.model.bak()), int(PaymentModel::Target::Amount));
    QCOMPARE(t.model.nakit_ed(), QStringLiteral("0"));
    QCOMPARE(t.model.tutar_ed(), QStringLiteral("370,00"));
    QCOMPARE(t.model.tarih(), QDate(2026, 12, 12));
    QVERIFY(!t.model.odaKredi());
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_sanal WHERE clnum = 'TEST-TERMINAL' "
                                    "AND hall_name = 'SALON' AND Masa = '1'")), 3);
}

void TestPaymentModel::amountKeys_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("amount");

    QTest::newRow("a digit replaces the 0") << QStringList{"5"} << "5" << 5.0;
    QTest::newRow("0 on 0") << QStringList{"0", "0"} << "0" << 0.0;
    QTest::newRow("00 on 0") << QStringList{"00"} << "00" << 0.0;
    QTest::newRow("digits") << QStringList{"1", "2", "0", "00"} << "12000" << 12000.0;
    QTest::newRow("a point on 0 stands alone") << QStringList{"."} << "." << 0.0;
    QTest::newRow("a point, then a digit") << QStringList{".", "5"} << ".5" << 0.5;
    QTest::newRow("a second point is ignored") << QStringList{"1", ".", "2", ".", "5"} << "1.25" << 1.25;
    QTest::newRow("fifteen characters take no more")
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "1", "2", "3", "4", "5", "6"}
        << "123456789.12345" << 123456789.12345;
    QTest::newRow("00 at fourteen gives sixteen")
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "1", "2", "3", "4", "00"}
        << "123456789.123400" << 123456789.1234;
    // Twelve digits are the most an amount has: a thirteenth key is refused
    // (and told), and the row keeps the twelve.
    QTest::newRow("a thirteenth digit")
        << QStringList{"9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9"}
        << "999999999999" << 999999999999.0;
    QTest::newRow("00 past twelve digits")
        << QStringList{"9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "00"} << "99999999999" << 99999999999.0;
    QTest::newRow("Sil") << QStringList{"4", "5", "Sil"} << "0" << 0.0;
    QTest::newRow("backspace") << QStringList{"4", "5", "<"} << "4" << 4.0;
    QTest::newRow("backspace to nothing gives 0") << QStringList{"4", "<"} << "0" << 0.0;
    QTest::newRow("backspace on 0") << QStringList{"<"} << "0" << 0.0;
}

// The keys build the clicked row's amount, which goes at once into its row.
void TestPaymentModel::amountKeys()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, entry);
    QFETCH(double, amount);
    Shown t;
    t.model.gridClick(1);
    t.press(keys);
    QCOMPARE(t.model.nakit_ed(), entry);
    QCOMPARE(t.model.current(), 1);
    QCOMPARE(t.model.rows().at(1).tutar, amount);
    QCOMPARE(t.stored(1), amount);
    QCOMPARE(t.stored(0), 0.0);
}

// Right after showing the keypad types nowhere.
void TestPaymentModel::keysRightAfterShowing()
{
    Shown t;
    // The keypad types into the first row, the one shown current, without
    // a touch on it first.
    t.press({"3", "7", "0"});
    QCOMPARE(t.model.nakit_ed(), QStringLiteral("370"));
    QCOMPARE(t.stored(0), 370.0);
    t.press({"<", "<", "5"});
    QCOMPARE(t.stored(0), 35.0);
    t.press({"Sil"});
    QCOMPARE(t.stored(0), 0.0);
    QCOMPARE(t.model.puzeri(), QStringLiteral("0"));
    for (int r = 1; r < 3; ++r)
        QCOMPARE(t.stored(r), 0.0);
}

// "Tümü" puts the payable in the current row; "Kalan" what the other rows
// leave of it; a click on a row starts its amount again at 0.
void TestPaymentModel::tumuAndKalan()
{
    Shown t;
    t.model.tumu();
    QCOMPARE(t.stored(0), 370.0);
    t.model.gridClick(0);
    QCOMPARE(t.stored(0), 0.0);
    t.press({"2", "0", "0", ".", "5"});
    t.model.gridClick(1);
    t.model.kalan();
    QCOMPARE(t.model.nakit_ed(), QStringLiteral("169.5"));
    QCOMPARE(t.stored(1), 169.5);
    // Again on the same row: its own amount is not counted.
    t.model.kalan();
    QCOMPARE(t.stored(1), 169.5);
    t.model.gridClick(2);
    t.model.kalan();
    QCOMPARE(t.stored(2), 0.0);
    t.model.tumu();
    QCOMPARE(t.model.nakit_ed(), QStringLiteral("370"));
    QCOMPARE(t.stored(2), 370.0);
}

void TestPaymentModel::tenderedAndChange_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("puzeri");
    QTest::addColumn<QString>("p1");
    QTest::addColumn<bool>("split");

    QTest::newRow("a banknote of 500") << QStringList{"5", "00"} << "500" << "130,00" << false;
    QTest::newRow("with cents") << QStringList{"4", "0", "0", ".", "2", "5"} << "400.25" << "30,25" << false;
    QTest::newRow("not enough yet") << QStringList{"2", "00"} << "200" << "-170,00" << false;
    QTest::newRow("Sil leaves the change as it was") << QStringList{"5", "00", "Sil"} << "0" << "130,00" << false;
    // NAKIT 170,25 + KREDI KARTI 199,75: the banknote pays the cash row.
    QTest::newRow("split: against the cash row") << QStringList{"2", "00"} << "200" << "29,75" << true;
    QTest::newRow("split: the cash row exactly") << QStringList{"1", "7", "0", ".", "2", "5"} << "170.25" << "0,00"
                                                 << true;
    QTest::newRow("split: not enough for the cash row") << QStringList{"1", "5", "0"} << "150" << "-20,25" << true;
}

// The tendered amount is typed after a click on it; the change follows it
// and no payment row changes. On a split the change is worked out against
// the row the money is tendered for, not the whole payable.
void TestPaymentModel::tenderedAndChange()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, puzeri);
    QFETCH(QString, p1);
    QFETCH(bool, split);
    Shown t;
    if (split) {
        t.model.gridClick(1);
        t.press({"1", "9", "9", ".", "7", "5"});
        t.model.gridClick(0);
        t.model.kalan();
    } else {
        t.model.tumu();
    }
    t.model.puzeriClick();
    t.press(keys);
    QCOMPARE(t.model.puzeri(), puzeri);
    QCOMPARE(t.model.p1(), p1);
    QCOMPARE(t.stored(0), split ? 170.25 : 370.0);
}

void TestPaymentModel::amountTypedIntoTheGrid_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<double>("amount");

    QTest::newRow("decimal comma") << "12,5" << true << 12.5;
    QTest::newRow("as the grid shows it") << "1.234,50" << true << 1234.5;
    QTest::newRow("keypad point") << "12.5" << true << 12.5;
    QTest::newRow("emptied") << "" << true << 0.0;
    QTest::newRow("no number") << "on iki" << false << 7.0;
}

void TestPaymentModel::amountTypedIntoTheGrid()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(double, amount);
    Shown t;
    t.model.gridClick(2);
    t.press({"7"});
    QCOMPARE(t.model.editAmount(2, text), taken);
    QCOMPARE(t.stored(2), amount);
    QCOMPARE(t.model.rows().at(2).tutar, amount);
}

// What a hostile cashier types into the amount fields: numbers past what the
// books keep, NaN, infinity, exponents, negative amounts. Each is refused and
// told; the row, the tendered amount and the change keep what they had, and
// the table can still be paid.
void TestPaymentModel::amountsNoBookKeeps_data()
{
    QTest::addColumn<QString>("where"); // "grid", "keys" or "tendered"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("told");

    const QString tooLarge = QStringLiteral("Girilen Değer En Fazla 999.999.999.999,99 Olabilir: %1");
    const QString notANumber = QStringLiteral("Girilen Değer Sayı Değil: %1");
    QTest::newRow("grid: sixteen digits") << "grid" << "9999999999999999" << tooLarge.arg("9999999999999999");
    QTest::newRow("grid: 1e308") << "grid" << "1e308" << notANumber.arg("1e308");
    QTest::newRow("grid: NaN") << "grid" << "NaN" << notANumber.arg("NaN");
    QTest::newRow("grid: inf") << "grid" << "inf" << notANumber.arg("inf");
    QTest::newRow("grid: -inf") << "grid" << "-inf" << notANumber.arg("-inf");
    QTest::newRow("grid: negative") << "grid" << "-30" << QStringLiteral("Girilen Değer Sıfırdan Küçük Olamaz: -30");
    QTest::newRow("grid: letters") << "grid" << "yüz" << notANumber.arg("yüz");
    QTest::newRow("keys: thirteen digits") << "keys" << "9999999999999" << tooLarge.arg("9999999999999");
    QTest::newRow("tendered: thirteen digits") << "tendered" << "1000000000000" << tooLarge.arg("1000000000000");
}

void TestPaymentModel::amountsNoBookKeeps()
{
    QFETCH(QString, where);
    QFETCH(QString, typed);
    QFETCH(QString, told);
    Shown t;
    t.model.gridClick(1);
    t.press({"2", "0", "0"});
    t.model.puzeriClick();
    t.press({"5", "0", "0"});
    const QString change = t.model.p1();
    if (where == QLatin1String("grid")) {
        QVERIFY(!t.model.editAmount(1, typed));
    } else {
        if (where == QLatin1String("keys"))
            t.model.gridClick(1);
        else
            t.model.sil();
        for (const QChar ch : typed)
            t.model.pressKey(QString(ch));
    }
    QCOMPARE(t.f.prompts.messages.size(), 1);
    QCOMPARE(t.f.prompts.messages.constFirst(), told);
    // Nothing of it reached the row or the tendered amount.
    const double row = where == QLatin1String("keys") ? 999999999999.0 : 200.0;
    QCOMPARE(t.model.rows().at(1).tutar, row);
    QCOMPARE(t.stored(1), row);
    if (where == QLatin1String("tendered")) {
        QCOMPARE(t.model.puzeri(), QStringLiteral("100000000000"));
    } else {
        QCOMPARE(t.model.puzeri(), QStringLiteral("500"));
        QCOMPARE(t.model.p1(), change);
    }
    // The dialog still takes the payment.
    t.model.gridClick(1);
    t.model.tumu();
    QCOMPARE(int(t.model.hesapAl().outcome), int(CloseOutcome::Closed));
}

// "Seç Kapat" right after showing closes the bill in the first type.
void TestPaymentModel::secKapatRightAfterShowing()
{
    Shown t;
    QCOMPARE(int(t.model.secKapat().outcome), int(CloseOutcome::Closed));
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE Q_odemetipi = 'NAKIT' "
                                    "AND Alacak = 370")), 1);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_sanal")), 0);
}

// Two terminals with the same table's payment open: each showing has its
// own rows under its own key; showing again or leaving takes away only the
// terminal's own.
void TestPaymentModel::rowsOfOneShowingOfOneTerminal()
{
    Shown t;
    std::unique_ptr<Database> second = t.f.dbf.openSecond();
    ScriptedPrompts prompts;
    Session other;
    other.data = second.get();
    other.clock = &t.clock;
    other.prompts = &prompts;
    other.ctx = t.f.s.ctx;
    other.ctx.lblpcadi = QStringLiteral("TERMINAL-2");
    PaymentModel otherModel;
    otherModel.setSession(&other);
    otherModel.FormShow(t.amount);
    QVERIFY(otherModel.odemeNo() != t.model.odemeNo());
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_sanal")), 6);

    t.model.tumu();
    otherModel.gridClick(1);
    otherModel.tumu();
    QCOMPARE(t.stored(0), 370.0);
    QCOMPARE(t.stored(1), 0.0);

    // This terminal shows the dialog again: its old rows give way to new ones.
    const qint64 first = t.model.odemeNo();
    t.model.FormShow(t.amount);
    QVERIFY(t.model.odemeNo() != first);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_sanal")), 6);
    QCOMPARE(readPaymentRows(t.db(), otherModel.odemeNo()).at(1).tutar, 370.0);

    otherModel.kapat();
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_sanal WHERE clnum = 'TERMINAL-2'")), 0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_sanal WHERE clnum = 'TEST-TERMINAL'")), 3);
}

QTEST_GUILESS_MAIN(TestPaymentModel)
#include "tst_payment_model.moc"
