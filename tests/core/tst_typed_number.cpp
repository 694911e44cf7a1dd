// How a typed number is read and held to the range of its column, and what
// the person is told of one refused.
#include "core/keypad/typed_number.h"

#include <QtTest>

using namespace jux;
using Fault = TypedNumber::Fault;

// Declaring the metatypes lets addColumn and QFETCH carry NumberKind and Fault as column types.
Q_DECLARE_METATYPE(jux::NumberKind)
Q_DECLARE_METATYPE(jux::TypedNumber::Fault)

class TestTypedNumber : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Read the same way whatever the machine's number format is.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }

    // Refused rows expect a value of 0, so read() checks value() even when the text is refused.
    void read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<NumberKind>("kind");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("told");

        const NumberKind amount = NumberKind::Amount;
        const NumberKind quantity = NumberKind::Quantity;
        const NumberKind percentage = NumberKind::Percentage;
        const NumberKind covers = NumberKind::Covers;
        // The order of the << chain must match the addColumn order above, or QFETCH reads the
        // wrong column.
        auto row = [](const char *name, const QString &text, NumberKind kind, Fault fault, double value,
                      const QString &told) { QTest::newRow(name) << text << kind << fault << value << told; };

        row("a keypad's point", "12.5", amount, Fault::None, 12.5, "");
        row("a comma is the decimal point too", "12,5", amount, Fault::None, 12.5, "");
        // A comma is always taken as the decimal point, so "1,500" is one and a half, not fifteen
        // hundred.
        row("never a thousands mark", "1,500", amount, Fault::None, 1.5, "");
        row("blanks around", " 7 ", amount, Fault::None, 7, "");
        row("a point first", ".5", amount, Fault::None, 0.5, "");
        row("a point last", "5.", amount, Fault::None, 5, "");
        row("a plus sign", "+5", amount, Fault::None, 5, "");
        // An amount may go up to 999999.999999,99 in whole units of a trillion less a cent, and
        // one cent or even half a cent more is refused.
        row("the largest amount", "999999999999.99", amount, Fault::None, 999999999999.99, "");
        row("a cent past it", "1000000000000", amount, Fault::TooLarge, 0,
            "Girilen Değer En Fazla 999.999.999.999,99 Olabilir: 1000000000000");
        row("half a cent past it", "999999999999.995", amount, Fault::TooLarge, 0,
            "Girilen Değer En Fazla 999.999.999.999,99 Olabilir: 999999999999.995");
        row("sixteen digits", "9999999999999999", amount, Fault::TooLarge, 0,
            "Girilen Değer En Fazla 999.999.999.999,99 Olabilir: 9999999999999999");
        // The refusal echoes only the start of a very long text and ends it with an ellipsis.
        row("four hundred digits", QString(400, u'9'), amount, Fault::TooLarge, 0,
            "Girilen Değer En Fazla 999.999.999.999,99 Olabilir: 999999999999999999999999…");
        row("a negative amount", "-0.01", amount, Fault::TooSmall, 0, "Girilen Değer Sıfırdan Küçük Olamaz: -0.01");
        // "-0" passes the no-negatives check; QCOMPARE does not tell -0 from 0, so its sign is not
        // checked here.
        row("minus zero", "-0", amount, Fault::None, 0, "");
        // Exponents, NaN, infinity, hexadecimal, inner blanks, a second point, a lone point, empty
        // text and non-ASCII digits are all refused as not a number, and each refusal ends with
        // the text as typed.
        row("an exponent", "1e308", amount, Fault::NotANumber, 0, "Girilen Değer Sayı Değil: 1e308");
        row("NaN", "NaN", amount, Fault::NotANumber, 0, "Girilen Değer Sayı Değil: NaN");
        row("infinity", "inf", amount, Fault::NotANumber, 0, "Girilen Değer Sayı Değil: inf");
        row("hexadecimal", "0x10", amount, Fault::NotANumber, 0, "Girilen Değer Sayı Değil: 0x10");
        row("a blank inside", "1 000", amount, Fault::NotANumber, 0, "Girilen Değer Sayı Değil: 1 000");
        row("two points", "1.2.3", amount, Fault::NotANumber, 0, "Girilen Değer Sayı Değil: 1.2.3");
        row("a lone point", ".", amount, Fault::NotANumber, 0, "Girilen Değer Sayı Değil: .");
        row("nothing", "", amount, Fault::NotANumber, 0, "Girilen Değer Sayı Değil: ");
        row("other digits", "١٢", amount, Fault::NotANumber, 0, "Girilen Değer Sayı Değil: ١٢");
        // A quantity must be at least a thousandth. Zero and smaller amounts get a different
        // message from the one a negative amount gets.
        row("a thousandth", "0.001", quantity, Fault::None, 0.001, "");
        row("less than a thousandth", "0.0004", quantity, Fault::TooSmall, 0,
            "Girilen Değer Sıfırdan Büyük Olmalı: 0.0004");
        row("no quantity", "0", quantity, Fault::TooSmall, 0, "Girilen Değer Sıfırdan Büyük Olmalı: 0");
        row("the largest quantity", "999999.999", quantity, Fault::None, 999999.999, "");
        row("a million", "1000000", quantity, Fault::TooLarge, 0, "Girilen Değer En Fazla 999.999,999 Olabilir: 1000000");
        // The percentage limit of 1000 is inclusive.
        row("a third of a percent", "33.333", percentage, Fault::None, 33.333, "");
        row("a thousand percent", "1000", percentage, Fault::None, 1000, "");
        row("past a thousand percent", "1000.001", percentage, Fault::TooLarge, 0,
            "Girilen Değer En Fazla 1.000 Olabilir: 1000.001");
        // Leading zeros are fine for covers. A count must be whole and at least 1, and "2." is
        // refused as not whole even though it has no fraction digits, while "5." is accepted as an
        // amount.
        row("covers", "0007", covers, Fault::None, 7, "");
        row("no covers", "0", covers, Fault::TooSmall, 0, "Girilen Değer En Az 1 Olabilir: 0");
        row("a half cover", "2.5", covers, Fault::NotWhole, 0, "Girilen Değer Tam Sayı Değil: 2.5");
        row("a count written with a point", "2.", covers, Fault::NotWhole, 0, "Girilen Değer Tam Sayı Değil: 2.");
        // Too many digits for covers gives TooLarge, not NotANumber.
        row("fourteen digits of covers", "99999999999999", covers, Fault::TooLarge, 0,
            "Girilen Değer En Fazla 9.999 Olabilir: 99999999999999");
    }

    void read()
    {
        QFETCH(QString, text);
        QFETCH(NumberKind, kind);
        QFETCH(Fault, fault);
        QFETCH(double, value);
        QFETCH(QString, told);
        const TypedNumber n = TypedNumber::read(text, kind);
        QCOMPARE(n.fault(), fault);
        QCOMPARE(n.ok(), fault == Fault::None);
        QCOMPARE(n.value(), value);
        QCOMPARE(n.refusal(), told);
    }

    // A prompt with a limit of its own names that limit.
    void narrowerLimits()
    {
        // atMost replaces the upper limit of the Amount range, and the refusal then names 50.000
        // rather than the kind's own limit; the limit itself is accepted.
        const NumberRange price = rangeOf(NumberKind::Amount).atMost(50000);
        QCOMPARE(TypedNumber::read(QStringLiteral("50000"), price).value(), 50000.0);
        QCOMPARE(TypedNumber::read(QStringLiteral("50000.01"), price).refusal(),
                 QStringLiteral("Girilen Değer En Fazla 50.000 Olabilir: 50000.01"));
        // atLeast lowers the floor below zero, so a negative quantity is accepted while one below
        // the new floor is TooSmall.
        const NumberRange signedQuantity = rangeOf(NumberKind::Quantity).atLeast(-999999.999);
        QCOMPARE(TypedNumber::read(QStringLiteral("-0.5"), signedQuantity).value(), -0.5);
        QCOMPARE(TypedNumber::read(QStringLiteral("-1000000"), signedQuantity).fault(), Fault::TooSmall);
    }

    // What a keypad, a scale or a label gives, without a range.
    void plainNumbers()
    {
        // plainNumber applies no range and accepts a sign and a decimal comma. An exponent, an
        // overlong text or "nan" gives std::nullopt.
        QCOMPARE(plainNumber(QStringLiteral("-1,25")), std::optional<double>(-1.25));
        QCOMPARE(plainNumber(QStringLiteral("1e3")), std::nullopt);
        QCOMPARE(plainNumber(QString(400, u'9')), std::nullopt);
        QCOMPARE(plainNumber(QStringLiteral("nan")), std::nullopt);
    }
};

QTEST_MAIN(TestTypedNumber)
#include "tst_typed_number.moc"
