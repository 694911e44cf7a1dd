// The picture formats the printouts name, and a number's field text.
#include "core/text/formats.h"

#include <QtTest>

using namespace jux;

class TestNumberPictures : public QObject
{
    Q_OBJECT

private slots:
    void picture_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("#,##0.00 groups thousands") << "#,##0.00" << 1234567.891 << "1.234.567,89";
        QTest::newRow("#,##0.00 of 0") << "#,##0.00" << 0.0 << "0,00";
        QTest::newRow("#,##0.00 rounds halves up") << "#,##0.00" << 0.125 << "0,13";
        QTest::newRow("#,##0.00 negative") << "#,##0.00" << -1234.5 << "-1.234,50";
        QTest::newRow("#,##0.00 no sign on a rounded 0") << "#,##0.00" << -0.001 << "0,00";
        QTest::newRow("#,##0.## drops zero decimals") << "#,##0.##" << 12.0 << "12";
        QTest::newRow("#,##0.## one decimal") << "#,##0.##" << 1234.5 << "1.234,5";
        QTest::newRow("#,##0.## rounds to two") << "#,##0.##" << 48.408450704 << "48,41";
        QTest::newRow("#,##0.## of 0") << "#,##0.##" << 0.0 << "0";
        QTest::newRow("#,## whole number") << "#,##" << 10.0 << "10";
        QTest::newRow("#,## rounds half up") << "#,##" << 12.5 << "13";
        QTest::newRow("#,## of 0 is empty") << "#,##" << 0.0 << "";
        QTest::newRow("#,## of what rounds to 0 is empty") << "#,##" << 0.4 << "";
        QTest::newRow("#,## groups") << "#,##" << 12345.0 << "12.345";
        QTest::newRow("#0.00 does not group") << "#0.00" << 1234.5 << "1234,50";
        QTest::newRow("#0.00 keeps the whole 0") << "#0.00" << 0.5 << "0,50";
        QTest::newRow("#0.## of a whole number") << "#0.##" << 3.0 << "3";
        QTest::newRow("#0.## of a half") << "#0.##" << 2.5 << "2,5";
    }

    void picture()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Formats::picture(value, pattern), text);
    }

    void fieldText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 10.0 << "10";
        QTest::newRow("no thousands point") << 1247.5 << "1247,5";
        // 99.9 / 100 * 12.5 is not exactly 12.4875 in binary; the field text
        // still reads 12,4875.
        QTest::newRow("fifteen digits hide the binary tail") << 99.9 / 100 * 12.5 << "12,4875";
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0,3";
        QTest::newRow("negative") << -7.25 << "-7,25";
        QTest::newRow("zero") << 0.0 << "0";
    }

    void fieldText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Formats::fieldText(value), text);
    }
};

QTEST_GUILESS_MAIN(TestNumberPictures)
#include "tst_number_pictures.moc"
