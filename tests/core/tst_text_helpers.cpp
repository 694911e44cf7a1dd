#include "core/text/code_page.h"
#include "core/text/tr_harf_cevir.h"
#include "core/text/cents.h"
#include "core/text/yarim_yuvarla.h"

#include <QtTest>

#include <cmath>

using namespace jux;

class TestTextHelpers : public QObject
{
    Q_OBJECT

private slots:
    void trHarfCevir_data();
    void trHarfCevir();
    void yarimYuvarla_data();
    void yarimYuvarla();
    void roundedToCents_data();
    void roundedToCents();
    void turkishLettersInCodePage_data();
    void turkishLettersInCodePage();
    void charactersWithoutAByte_data();
    void charactersWithoutAByte();
    void everyByteSurvivesARoundTrip();
};

void TestTextHelpers::trHarfCevir_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("the twelve letters in order")
        << QStringLiteral("İŞÇĞÜÖışçğüö") << QStringLiteral("ISCGUOiscguo");
    QTest::newRow("in a name") << QStringLiteral("Ayşe Gül Öztürk") << QStringLiteral("Ayse Gul Ozturk");
    QTest::newRow("capital dotted I and dotless i")
        << QStringLiteral("İSTANBUL ılık") << QStringLiteral("ISTANBUL ilik");
    QTest::newRow("no Turkish letters") << QStringLiteral("Masa 12 / 3,50 TL")
                                        << QStringLiteral("Masa 12 / 3,50 TL");
    QTest::newRow("empty") << QString() << QString();
    // Only the twelve letters are folded; other accents stay for the
    // printer code page to handle.
    QTest::newRow("other accented letters stay")
        << QStringLiteral("Crème brûlée, café") << QStringLiteral("Crème brûlée, café");
    QTest::newRow("circumflex letters stay") << QStringLiteral("Âlâ Îmâ Ûmit")
                                             << QStringLiteral("Âlâ Îmâ Ûmit");
    QTest::newRow("control bytes stay") << (QChar(0x1B) + QStringLiteral("!\x0aÇ"))
                                        << (QChar(0x1B) + QStringLiteral("!\x0a" "C"));
    // A decomposed İ is I plus a combining dot: not one of the twelve code
    // points, so it stays as it is (the length must not change).
    QTest::newRow("decomposed dotted I") << QStringLiteral("I\u0307") << QStringLiteral("I\u0307");
    QTest::newRow("outside the BMP") << QStringLiteral("Çay \U0001F375") << QStringLiteral("Cay \U0001F375");
}

void TestTextHelpers::trHarfCevir()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    const QString folded = tr_harf_cevir(text);
    QCOMPARE(folded, expected);
    QCOMPARE(folded.size(), text.size());
}

void TestTextHelpers::yarimYuvarla_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");

    QTest::newRow("0.5") << 0.5 << 1.0;
    QTest::newRow("0.4999") << 0.4999 << 0.0;
    QTest::newRow("12.5") << 12.5 << 13.0;
    QTest::newRow("2.5") << 2.5 << 3.0;
    QTest::newRow("2.49") << 2.49 << 2.0;
    QTest::newRow("0") << 0.0 << 0.0;
    QTest::newRow("whole number") << 7.0 << 7.0;
    // Negative values are truncated toward zero, never rounded away.
    QTest::newRow("-3.6") << -3.6 << -3.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("-2.7") << -2.7 << -2.0;
    QTest::newRow("-0.5 gives +0") << -0.5 << 0.0;
    QTest::newRow("-0 gives +0") << -0.0 << 0.0;
    // The double just below 0.5: floor(x + 0.5) gets 1 here because the sum
    // rounds up to 1.0.
    QTest::newRow("largest double below 0.5") << std::nextafter(0.5, 0.0) << 0.0;
    // 2^52 + 1: floor(x + 0.5) gets 2^52 + 2 here, the sum again rounding.
    QTest::newRow("2^52 + 1") << 4503599627370497.0 << 4503599627370497.0;
    QTest::newRow("1e15 + 0.5") << 1000000000000000.5 << 1000000000000001.0;
    QTest::newRow("-(1e15 + 0.5)") << -1000000000000000.5 << -1000000000000000.0;
    QTest::newRow("2^53") << 9007199254740992.0 << 9007199254740992.0;
    QTest::newRow("1e300") << 1e300 << 1e300;
    // 0.285 is held as 0.28499999999999998, so the product is
    // 28.499999999999996 and rounds down. Extended precision cannot bring
    // back a decimal the double never held; amounts meant to round up must
    // reach this routine as the decimal they are.
    QTest::newRow("0.285 * 100 rounds down") << 0.285 * 100 << 28.0;
    QTest::newRow("1.005 * 100 rounds down") << 1.005 * 100 << 100.0;
    // ... while 2.675 * 100 happens to come out as exactly 267.5.
    QTest::newRow("2.675 * 100 rounds up") << 2.675 * 100 << 268.0;
}

void TestTextHelpers::yarimYuvarla()
{
    QFETCH(double, x);
    QFETCH(double, expected);

    const double got = yarim_yuvarla(x);
    // Exact comparison: QCOMPARE's fuzzy one takes 1e15 and 1e15 + 1 as equal.
    QVERIFY2(got == expected, qPrintable(QString::number(got, 'g', 17)));
    QCOMPARE(std::signbit(got), std::signbit(expected));
}

void TestTextHelpers::roundedToCents_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("expected");

    // A 12.5 % service on 124.68 with a cover of 7.77: the double of 148.035
    // lies below the half, the decimal it stands for does not.
    QTest::newRow("148.035") << 124.68 + 124.68 / 100 * 12.5 + 7.77 << 148.04;
    QTest::newRow("0.285") << 0.285 << 0.29;
    QTest::newRow("1.005") << 1.005 << 1.01;
    QTest::newRow("2.675") << 2.675 << 2.68;
    QTest::newRow("below the half") << 1.00499 << 1.0;
    QTest::newRow("33.333 % of 475") << 475 / 100.0 * 33.333 << 158.33;
    QTest::newRow("whole cents stay") << 370.0 << 370.0;
    // Halves away from zero, also below it.
    QTest::newRow("-0.005") << -0.005 << -0.01;
    QTest::newRow("-148.035") << -148.035 << -148.04;
    QTest::newRow("-0.004 gives +0") << -0.004 << 0.0;
    QTest::newRow("largest amount") << 1e14 << 1e14;
    QTest::newRow("beyond it") << 1e308 << 1e14;
    QTest::newRow("not a number") << qQNaN() << 0.0;
}

void TestTextHelpers::roundedToCents()
{
    QFETCH(double, amount);
    QFETCH(double, expected);

    const double got = jux::roundedToCents(amount);
    QVERIFY2(got == expected, qPrintable(QString::number(got, 'g', 17)));
    QCOMPARE(std::signbit(got), std::signbit(expected));
    // Whole cents compare as what they are.
    QCOMPARE(jux::cents(got), qint64(std::llround(expected * 100)));
}

void TestTextHelpers::turkishLettersInCodePage_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("byte");

    QTest::newRow("Ç") << QStringLiteral("Ç") << 0xC7;
    QTest::newRow("Ö") << QStringLiteral("Ö") << 0xD6;
    QTest::newRow("Ü") << QStringLiteral("Ü") << 0xDC;
    QTest::newRow("ç") << QStringLiteral("ç") << 0xE7;
    QTest::newRow("ö") << QStringLiteral("ö") << 0xF6;
    QTest::newRow("ü") << QStringLiteral("ü") << 0xFC;
    QTest::newRow("Ğ") << QStringLiteral("Ğ") << 0xD0;
    QTest::newRow("ğ") << QStringLiteral("ğ") << 0xF0;
    QTest::newRow("İ") << QStringLiteral("İ") << 0xDD;
    QTest::newRow("ı") << QStringLiteral("ı") << 0xFD;
    QTest::newRow("Ş") << QStringLiteral("Ş") << 0xDE;
    QTest::newRow("ş") << QStringLiteral("ş") << 0xFE;
    QTest::newRow("Â") << QStringLiteral("Â") << 0xC2;
    QTest::newRow("î") << QStringLiteral("î") << 0xEE;
    QTest::newRow("û") << QStringLiteral("û") << 0xFB;
    QTest::newRow("ESC") << QStringLiteral("\x1b") << 0x1B;
    QTest::newRow("A") << QStringLiteral("A") << 0x41;
    QTest::newRow("euro sign") << QStringLiteral("€") << 0x80;
    QTest::newRow("é") << QStringLiteral("é") << 0xE9;
    QTest::newRow("no-break space") << QStringLiteral("\u00A0") << 0xA0;
    QTest::newRow("left single quote") << QStringLiteral("\u2018") << 0x91;
    QTest::newRow("Ÿ") << QStringLiteral("Ÿ") << 0x9F;
    QTest::newRow("ÿ") << QStringLiteral("ÿ") << 0xFF;
}

void TestTextHelpers::turkishLettersInCodePage()
{
    QFETCH(QString, character);
    QFETCH(int, byte);

    QCOMPARE(toPrinterBytes(character), QByteArray(1, char(byte)));
    QCOMPARE(fromPrinterBytes(QByteArray(1, char(byte))), character);
}

void TestTextHelpers::charactersWithoutAByte_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    // Latin-1 has these at D0, DD, DE, F0, FD, FE, where Windows-1254 keeps
    // the Turkish letters instead.
    QTest::newRow("Ð Ý Þ ð ý þ") << QStringLiteral("ÐÝÞðýþ") << QByteArray("??????");
    QTest::newRow("Ž, in Windows-1252 but not here") << QStringLiteral("Ž") << QByteArray("?");
    QTest::newRow("Cyrillic") << QStringLiteral("Дом") << QByteArray("???");
    QTest::newRow("arrow") << QStringLiteral("→") << QByteArray("?");
    QTest::newRow("outside the BMP is one character")
        << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    QTest::newRow("lone surrogate") << (QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"))
                                    << QByteArray("a?b");
    QTest::newRow("mixed") << QStringLiteral("Şiş → 5€")
                           << QByteArray("\xde" "i" "\xfe" " ? 5" "\x80");
}

void TestTextHelpers::charactersWithoutAByte()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);

    QCOMPARE(toPrinterBytes(text), expected);
}

// The spool file is read back and sent on as bytes, so no byte value may be
// lost or merged with another on the way through text.
void TestTextHelpers::everyByteSurvivesARoundTrip()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));

    const QString text = fromPrinterBytes(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(toPrinterBytes(text), all);
}

QTEST_GUILESS_MAIN(TestTextHelpers)
#include "tst_text_helpers.moc"
