// How a typed date or time is read, and what the person is told of one that
// is none.
#include "core/keypad/typed_date.h"

#include <QtTest>

using namespace jux;

// Tests TypedDate::readDate and TypedDate::readTime. Each row gives the text typed, the value
// expected (an invalid QDate or QTime when refused) and the refusal text expected (empty when
// accepted).
class TestTypedDate : public QObject
{
    Q_OBJECT

private slots:
    // Surrounding blanks are trimmed and slashes work like points. A two-digit year is read in the
    // 2000s, so "1.2.26" gives 1 February 2026. A day the month lacks is refused rather than
    // carried over, while 29 February is accepted in a leap year.
    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("told");
        QTest::newRow("a whole date") << "13.12.2026" << QDate(2026, 12, 13) << "";
        QTest::newRow("blanks around") << " 13.12.2026 " << QDate(2026, 12, 13) << "";
        QTest::newRow("short year") << "1.2.26" << QDate(2026, 2, 1) << "";
        QTest::newRow("slashes") << "13/12/2026" << QDate(2026, 12, 13) << "";
        QTest::newRow("a day February lacks") << "31.02.2024" << QDate() << "Geçersiz Tarih: 31.02.2024";
        QTest::newRow("29 February of a leap year") << "29.02.2024" << QDate(2024, 2, 29) << "";
        QTest::newRow("month 13") << "01.13.2026" << QDate() << "Geçersiz Tarih: 01.13.2026";
        QTest::newRow("letters") << "abc" << QDate() << "Geçersiz Tarih: abc";
        // 01.01.1900 is a valid calendar date, yet it is refused with the same message as an
        // impossible one.
        QTest::newRow("the empty field's stand-in") << "01.01.1900" << QDate() << "Geçersiz Tarih: 01.01.1900";
        // Text of blanks only gives no date and also no refusal: nothing was typed, so there is
        // nothing to tell.
        QTest::newRow("empty") << "  " << QDate() << "";
    }

    // The last check ties empty() to the trimmed text, so "  " counts as empty while "abc" is a
    // refused date that is not empty.
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QFETCH(QString, told);
        const TypedDate t = TypedDate::readDate(text);
        QCOMPARE(t.ok(), date.isValid());
        QCOMPARE(t.date(), date);
        QCOMPARE(t.refusal(), told);
        QCOMPARE(t.empty(), text.trimmed().isEmpty());
    }

    // Seconds may be left out and the hour may have one digit. Six bare digits are read as hours,
    // minutes and seconds, so "235901" is 23:59:01.
    void times_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("told");
        QTest::newRow("a whole time") << "23:59:01" << QTime(23, 59, 1) << "";
        QTest::newRow("no seconds") << "7:05" << QTime(7, 5) << "";
        QTest::newRow("digits only") << "235901" << QTime(23, 59, 1) << "";
        QTest::newRow("midnight") << "00:00:00" << QTime(0, 0) << "";
        QTest::newRow("no hour of a day") << "25:99:99" << QTime() << "Geçersiz Saat: 25:99:99";
        QTest::newRow("minute 60") << "12:60" << QTime() << "Geçersiz Saat: 12:60";
        QTest::newRow("letters") << "abc" << QTime() << "Geçersiz Saat: abc";
        // An empty time, like an empty date, is not ok but gets no refusal.
        QTest::newRow("empty") << "" << QTime() << "";
    }

    void times()
    {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        QFETCH(QString, told);
        const TypedDate t = TypedDate::readTime(text);
        QCOMPARE(t.ok(), time.isValid());
        QCOMPARE(t.time(), time);
        QCOMPARE(t.refusal(), told);
    }
};

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestTypedDate)
#include "tst_typed_date.moc"
