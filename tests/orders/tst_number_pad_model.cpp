/*
 * Checks the number pad model: the caption and entry after show(mode), how key presses and
 * keyboard text build the entry string, and what ok() answers. The static refusal() is tested mode
 * by mode with its limits passed in. The same cases are then run through pressKey and ok() on a
 * pad that reads the payable subtotal and the selected line's quantity from a WorkingContext built
 * by tableWith. Column range checks come after the mode checks, and entries that are not numbers
 * are reported through message() while the pad stays open. The Turkish locale is made the default
 * once, before any test runs.
 */
#include "orders/number_pad_model.h"

#include <QLocale>
#include <QtTest>

using namespace jux;
using Outcome = NumberPadModel::Outcome;

// Registers Outcome so it can be a QTest data column read with QFETCH.
Q_DECLARE_METATYPE(jux::NumberPadModel::Outcome)

namespace jux {
// QCOMPARE prints an Outcome through this overload in jux. The names are indexed by the enum's
// integer value, so their order must follow the enum's. The string is copied with qstrdup because
// QTest frees it with delete[].
char *toString(NumberPadModel::Outcome o)
{
    static const char *names[] = {"Nothing", "Refused", "NotANumber", "OutOfRange", "Accepted"};
    return qstrdup(names[int(o)]);
}
} // namespace jux

namespace {

// An open table with a payable total of `subtotal` whose selected line
// (the second of two) has `quantity`.
WorkingContext tableWith(double subtotal, double quantity)
{
    // The first line's 99 is far above any tested quantity, so a transfer check that read that
    // line instead of the selected one would pass cases meant to be refused.
    WorkingContext c;
    c.masano = QStringLiteral("5");
    c.masahar.loaded = true;
    c.masahar.subtotal = subtotal;
    OrderLine first;
    first.adet = 99;
    OrderLine selected;
    selected.adet = quantity;
    c.masadetay = {first, selected};
    // Selects the second line, whose quantity is the one under test.
    c.masadetay_row = 1;
    return c;
}

void type(NumberPadModel &pad, const QStringList &keys)
{
    for (const QString &k : keys)
        pad.pressKey(k);
}

// Makes one key per character, so "00" typed this way becomes two "0" keys and a comma becomes the
// "," key.
QStringList keysOf(const QString &entry)
{
    QStringList keys;
    for (QChar ch : entry)
        keys << QString(ch);
    return keys;
}

} // namespace

class TestNumberPadModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The entry is read the same way whatever the machine's format is.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }

    void showSetsTheModesCaptionAndAnEmptyEntry_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::newRow("10") << 10 << "indirim Tutarını Giriniz";
        QTest::newRow("11") << 11 << "indirim Oranını Giriniz";
        QTest::newRow("12") << 12 << "Servis Tutarını Giriniz";
        QTest::newRow("13") << 13 << "Servis Oranı Giriniz";
        QTest::newRow("14") << 14 << "Transfer Miktarını Giriniz";
        QTest::newRow("15") << 15 << "Indirim Tutarı";
    }

    void showSetsTheModesCaptionAndAnEmptyEntry()
    {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        NumberPadModel pad;
        // Typing 42 under another mode first shows that show() resets the entry to "0" rather than
        // keeping it.
        pad.show(12);
        type(pad, {QStringLiteral("4"), QStringLiteral("2")});
        pad.show(mode);
        QCOMPARE(pad.caption(), caption);
        QCOMPARE(pad.entry(), QStringLiteral("0"));
        QCOMPARE(pad.tag(), mode);
        QVERIFY(pad.isOpen());
        // A mode the pad does not know keeps the caption it last had.
        pad.show(77);
        QCOMPARE(pad.caption(), caption);
    }

    void builtCaptionUntilAModeIsShown()
    {
        NumberPadModel pad;
        // Before any show(), the caption is "İndirim Tutarı" with a dotted İ, unlike mode 15's
        // "Indirim Tutarı", and the pad is closed.
        QCOMPARE(pad.caption(), QStringLiteral("İndirim Tutarı"));
        QVERIFY(!pad.isOpen());
    }

    void keypadEntry_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("entry");
        auto keys = [](std::initializer_list<const char *> list) {
            QStringList l;
            for (const char *k : list)
                l << QString::fromLatin1(k);
            return l;
        };
        // A digit replaces a lone "0", but "." and "00" append to it. Once the entry holds a point
        // or a comma, any further point or comma is ignored.
        QTest::newRow("point on 0") << keys({"."}) << "0.";
        QTest::newRow("00 on 0") << keys({"00"}) << "00";
        QTest::newRow("5 on 0") << keys({"5"}) << "5";
        QTest::newRow("0 on 0") << keys({"0", "0"}) << "0";
        QTest::newRow("decimal") << keys({"1", "2", ".", "5"}) << "12.5";
        QTest::newRow("second point ignored") << keys({"1", ".", "5", ".", "2"}) << "1.52";
        QTest::newRow("point after point ignored") << keys({"1", ".", "."}) << "1.";
        QTest::newRow("comma key as point") << keys({"2", ",", "5"}) << "2,5";
        QTest::newRow("point after comma ignored") << keys({"2", ",", "."}) << "2,";
        // A single key stops at ten characters, but "00" can take nine digits to eleven; after
        // that, "00" adds nothing.
        QTest::newRow("ten digits then a key") << keys({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1"})
                                               << "1234567890";
        QTest::newRow("nine digits then 00") << keys({"1", "2", "3", "4", "5", "6", "7", "8", "9", "00"})
                                             << "12345678900";
        QTest::newRow("eleven then 00") << keys({"1", "2", "3", "4", "5", "6", "7", "8", "9", "00", "00"})
                                        << "12345678900";
    }

    void keypadEntry()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, entry);
        NumberPadModel pad;
        // Mode 13 only opens the pad; ok() is never called, so no mode check runs.
        pad.show(13);
        type(pad, keys);
        QCOMPARE(pad.entry(), entry);
    }

    void backspaceAndClear()
    {
        NumberPadModel pad;
        pad.show(12);
        // Backspace on a single character leaves "0", backspace on "0" keeps "0", and clear()
        // resets any entry to "0".
        pad.pressKey(QStringLiteral("7"));
        pad.backspace();
        QCOMPARE(pad.entry(), QStringLiteral("0"));
        pad.backspace();
        QCOMPARE(pad.entry(), QStringLiteral("0"));
        type(pad, {QStringLiteral("3"), QStringLiteral("."), QStringLiteral("5")});
        pad.backspace();
        QCOMPARE(pad.entry(), QStringLiteral("3."));
        pad.clear();
        QCOMPARE(pad.entry(), QStringLiteral("0"));
    }

    // Every check of every mode, in the order the checks run.
    void okChecksTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("instruction"); // empty: accepted
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("detail");
        const QString none;
        // Mode 10 accepts a discount below the payable total and refuses one equal to or above it.
        // Zero passes, and a negative amount gets its own message.
        QTest::newRow("10 below the total") << 10 << "49.99" << 50.0 << 0.0 << none << none << none;
        QTest::newRow("10 zero") << 10 << "0" << 50.0 << 0.0 << none << none << none;
        QTest::newRow("10 the total") << 10 << "50" << 50.0 << 0.0 << "Indirim Tutarı Hatalı "
                                      << "İndirim Tutarı Hatalı" << "İndirim Tutarı Hatalı Odugu İçin İşlem İptal Edilecek";
        QTest::newRow("10 above the total") << 10 << "60" << 50.0 << 0.0 << "Indirim Tutarı Hatalı "
                                            << "İndirim Tutarı Hatalı"
                                            << "İndirim Tutarı Hatalı Odugu İçin İşlem İptal Edilecek";
        // A total that is 50 to the cent counts as 50.
        QTest::newRow("10 total stored inexactly") << 10 << "50" << 49.999999999 << 0.0 << "Indirim Tutarı Hatalı "
                                                   << "İndirim Tutarı Hatalı"
                                                   << "İndirim Tutarı Hatalı Odugu İçin İşlem İptal Edilecek";
        QTest::newRow("10 negative") << 10 << "-1" << 50.0 << 0.0 << "Tutar Sıfırdan Küçük Olamaz "
                                     << "İndirim Tutarı Girilmedi"
                                     << "İndirim Tutarı Girilmediği İçin İşlem İptal Edilecek";
        // Mode 11 takes a rate from 0 up to, but not including, 100.
        QTest::newRow("11 99.9") << 11 << "99.9" << 0.0 << 0.0 << none << none << none;
        QTest::newRow("11 100") << 11 << "100" << 0.0 << 0.0 << "Oran  100 ve 100 den Büyük Olamaz "
                                << "İndirim Oranı Hatalı" << "İndirim Oranı Hatalı Odugu İçin İşlem İptal Edilecek";
        QTest::newRow("11 negative") << 11 << "-5" << 0.0 << 0.0 << "Oran 0 ve 0 dan Küçük Olamaz "
                                     << "İndirim Oranı Hatalı"
                                     << "İndirim Oranı Hatalı Odugu İçin İşlem İptal Edilecek";
        // Modes 12 and 13 refuse only negatives here; mode 13's column limit is tested separately.
        QTest::newRow("12 zero") << 12 << "0" << 0.0 << 0.0 << none << none << none;
        QTest::newRow("12 negative") << 12 << "-1" << 0.0 << 0.0 << "Servis Tutarı 0 ve Düşük Olamaz "
                                     << "Servis Tutarı Hatalı" << "Servis Tutarı Hatalı Odugu İçin İşlem İptal Edilecek";
        QTest::newRow("13 250, no upper limit") << 13 << "250" << 0.0 << 0.0 << none << none << none;
        QTest::newRow("13 zero") << 13 << "0" << 0.0 << 0.0 << none << none << none;
        QTest::newRow("13 negative") << 13 << "-1" << 0.0 << 0.0 << "Servis Oranı 0 ve Düşük Olamaz "
                                     << "Servis Oranı Hatalı" << "Servis Oranı Hatalı Odugu İçin İşlem İptal Edilecek";
        // Mode 14 needs more than 0 and at most the selected line's quantity: of 3, both 2.5 and 3
        // pass, while 4 does not.
        QTest::newRow("14 zero") << 14 << "0" << 0.0 << 3.0 << "Transfer Adedi 0 Olamaz " << "Transfer Oranı Hatalı"
                                 << "Transfer Oranı Hatalı Odugu İçin İşlem İptal Edilecek";
        QTest::newRow("14 above the line") << 14 << "4" << 0.0 << 3.0 << "Miktar Çok Fazla Girildi " << "Miktar Hatalı"
                                           << "Miktar Hatalı Odugu İçin İşlem İptal Edilecek";
        QTest::newRow("14 2.5 of 3") << 14 << "2.5" << 0.0 << 3.0 << none << none << none;
        QTest::newRow("14 all of it") << 14 << "3" << 0.0 << 3.0 << none << none << none;
        // Mode 15 refuses only zero, with an empty content. An unknown mode refuses nothing, not
        // even -7.
        QTest::newRow("15 zero") << 15 << "0" << 0.0 << 0.0 << "Indirim " << "" << "İşlem İptal";
        QTest::newRow("15 any amount") << 15 << "5000" << 0.0 << 0.0 << none << none << none;
        QTest::newRow("unknown mode checks nothing") << 42 << "-7" << 0.0 << 0.0 << none << none << none;
    }

    void okChecksTheMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, entry);
        QFETCH(double, subtotal);
        QFETCH(double, quantity);
        QFETCH(QString, instruction);
        QFETCH(QString, content);
        QFETCH(QString, detail);

        const std::optional<TaskDialog> warning = NumberPadModel::refusal(mode, entry.toDouble(), subtotal, quantity);
        // An empty instruction column means the mode accepts the value.
        QCOMPARE(warning.has_value(), !instruction.isEmpty());
        if (warning) {
            QCOMPARE(warning->title, QStringLiteral("D I K K A T"));
            QCOMPARE(warning->instruction, instruction);
            QCOMPARE(warning->content, content);
            QCOMPARE(warning->expandedText, detail);
            QCOMPARE(warning->expandCaption, QStringLiteral("Click to see more"));
            QCOMPARE(warning->collapseCaption, QStringLiteral("Click to hide"));
            QCOMPARE(warning->buttons.size(), 1);
            QCOMPARE(warning->buttons.first().caption, QStringLiteral("Tamam"));
            // The warning stays until the person has read it: one gone by
            // itself at once would say nothing.
            QCOMPARE(warning->timeoutMs, 0);
        }

        // The same through the keys and OK, with the limits read from the
        // working context; a negative number cannot be typed on the keys.
        if (entry.startsWith(u'-'))
            return;
        // The subtotal and quantity reach the pad through the context, as masahar.subtotal and the
        // line at masadetay_row.
        const WorkingContext ctx = tableWith(subtotal, quantity);
        NumberPadModel pad(&ctx);
        pad.show(mode);
        type(pad, keysOf(entry));
        QCOMPARE(pad.entry(), entry);
        const Outcome outcome = pad.ok();
        // Accepted closes the pad; Refused keeps it open, with the warning readable through
        // warning().
        QCOMPARE(outcome, instruction.isEmpty() ? Outcome::Accepted : Outcome::Refused);
        QCOMPARE(pad.isOpen(), !instruction.isEmpty());
        // A refusal leaves the entry as typed; a pass answers it.
        QCOMPARE(pad.entry(), entry);
        if (!instruction.isEmpty())
            QCOMPARE(pad.warning().instruction, instruction);
    }

    void transferCheckReadsTheSelectedLine()
    {
        WorkingContext ctx = tableWith(0, 3);
        NumberPadModel pad(&ctx);
        pad.show(14);
        // 4 is more than the selected line's 3.
        pad.pressKey(QStringLiteral("4"));
        QCOMPARE(pad.ok(), Outcome::Refused);
        // Nothing selected: the list rests on its first line (quantity 99).
        ctx.masadetay_row = -1;
        QCOMPARE(pad.ok(), Outcome::Accepted);
        // No line at all: every quantity is too many.
        ctx.masadetay.clear();
        // The accepted ok() closed the pad, so show() reopens it with a fresh "0" entry before 1
        // is typed.
        pad.show(14);
        pad.pressKey(QStringLiteral("1"));
        QCOMPARE(pad.ok(), Outcome::Refused);
        QCOMPARE(pad.warning().instruction, QStringLiteral("Miktar Çok Fazla Girildi "));
    }

    void closeAnswersZero()
    {
        const WorkingContext ctx = tableWith(50, 1);
        NumberPadModel pad(&ctx);
        pad.show(10);
        type(pad, {QStringLiteral("2"), QStringLiteral("5")});
        // close() discards the typed 25, answers "0" and closes the pad.
        pad.close();
        QCOMPARE(pad.entry(), QStringLiteral("0"));
        QVERIFY(!pad.isOpen());
    }

    void entryThatIsNoNumberKeepsThePadOpen()
    {
        // A language file can give a key any caption.
        NumberPadModel pad;
        pad.show(12);
        // pressKey takes "x" into the entry; ok() then refuses it as NotANumber, and message()
        // quotes the whole entry.
        type(pad, {QStringLiteral("1"), QStringLiteral("x")});
        QCOMPARE(pad.ok(), Outcome::NotANumber);
        QVERIFY(pad.isOpen());
        QCOMPARE(pad.entry(), QStringLiteral("1x"));
        QCOMPARE(pad.message(), QStringLiteral("Girilen Değer Sayı Değil: 1x"));
    }

    // After the mode's own checks, what the number's column cannot hold is
    // refused with its limit; the pad stays open with the entry as typed.
    void okChecksTheColumnsRange_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("13 ten digits of service percentage")
            << 13 << "9999999999" << Outcome::OutOfRange << "Girilen Değer En Fazla 1.000 Olabilir: 9999999999";
        QTest::newRow("13 a thousand percent") << 13 << "1000" << Outcome::Accepted << "";
        QTest::newRow("12 ten digits of service amount") << 12 << "9999999999" << Outcome::Accepted << "";
        QTest::newRow("12 9999999,99") << 12 << "9999999,99" << Outcome::Accepted << "";
        // 0.0001 passes mode 14's own check (above 0, not above 3) and is then refused by the
        // range check with its own message.
        QTest::newRow("14 less than a thousandth")
            << 14 << "0.0001" << Outcome::OutOfRange << "Girilen Değer Sıfırdan Büyük Olmalı: 0.0001";
        QTest::newRow("15 ten digits") << 15 << "9999999999" << Outcome::Accepted << "";
        // "0." reads as 0, which mode 12 accepts.
        QTest::newRow("12 a lone point") << 12 << "0." << Outcome::Accepted << "";
    }

    void okChecksTheColumnsRange()
    {
        QFETCH(int, mode);
        QFETCH(QString, entry);
        QFETCH(Outcome, outcome);
        QFETCH(QString, message);
        const WorkingContext ctx = tableWith(50, 3);
        NumberPadModel pad(&ctx);
        pad.show(mode);
        type(pad, keysOf(entry));
        QCOMPARE(pad.entry(), entry);
        QCOMPARE(pad.ok(), outcome);
        // Only Accepted closes the pad, and message() stays empty for it.
        QCOMPARE(pad.isOpen(), outcome != Outcome::Accepted);
        QCOMPARE(pad.entry(), entry);
        QCOMPARE(pad.message(), message);
    }

    // A keyboard types the digits and the decimal point as the keys do;
    // anything else is no number: refused and told, the entry kept.
    void keyboardText_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message"); // of the last refused character
        // A refused character leaves the entry as it was, and message() quotes the entry followed
        // by that character: "12" and "a" give "12a".
        QTest::newRow("digits and a point") << QStringList{"1", "2", ".", "5"} << "12.5" << "";
        QTest::newRow("the numeric keypad's comma") << QStringList{"7", ",", "5"} << "7,5" << "";
        QTest::newRow("a second point") << QStringList{"1", ".", ","} << "1." << "";
        QTest::newRow("letters") << QStringList{"1", "2", "a"} << "12" << "Girilen Değer Sayı Değil: 12a";
        // Every letter of "NaN" is refused in turn, so the entry stays "0" and the last N leaves
        // the message "0N".
        QTest::newRow("NaN") << QStringList{"N", "a", "N"} << "0" << "Girilen Değer Sayı Değil: 0N";
        // A refused "-" leaves the entry at "0", so the 5 that follows replaces it.
        QTest::newRow("a minus") << QStringList{"-", "5"} << "5" << "Girilen Değer Sayı Değil: 0-";
        // The refused e leaves "1", so the 9 then makes "19".
        QTest::newRow("an exponent") << QStringList{"1", "e", "9"} << "19" << "Girilen Değer Sayı Değil: 1e";
    }

    void keyboardText()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, entry);
        QFETCH(QString, message);
        NumberPadModel pad;
        pad.show(12);
        for (const QString &t : typed) {
            // typeText answers true for any digit, point or comma even when the character is
            // ignored, as the second point in "1.," shows.
            const bool digitOrPoint = t.at(0).isDigit() || t == QLatin1String(".") || t == QLatin1String(",");
            QCOMPARE(pad.typeText(t), digitOrPoint);
        }
        QCOMPARE(pad.entry(), entry);
        QCOMPARE(pad.message(), message);
        QVERIFY(pad.isOpen());
    }

    void commaEntryIsReadAsAPoint()
    {
        const WorkingContext ctx = tableWith(0, 3);
        NumberPadModel pad(&ctx);
        pad.show(14);
        // The comma is kept in the entry as typed but read as a decimal point.
        type(pad, {QStringLiteral("3"), QStringLiteral(","), QStringLiteral("5")});
        // 3,5 is more than the line's 3.
        QCOMPARE(pad.ok(), Outcome::Refused);
        // Two backspaces take off "5" and ",", leaving "3". Adding ",0" makes "3,0", which equals
        // the line's 3 and passes.
        pad.backspace();
        pad.backspace();
        pad.pressKey(QStringLiteral(","));
        pad.pressKey(QStringLiteral("0"));
        QCOMPARE(pad.entry(), QStringLiteral("3,0"));
        QCOMPARE(pad.ok(), Outcome::Accepted);
    }
};

QTEST_MAIN(TestNumberPadModel)
#include "tst_number_pad_model.moc"
