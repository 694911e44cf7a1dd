#include "domain/table_code.h"

#include <QtTest>

using namespace jux;

// A new table's code must be one the map can show and open: the map reads
// at most five characters of a cell and shows no table "0".
class TestTableCode : public QObject
{
    Q_OBJECT

private slots:
    void newTableCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("one character") << QStringLiteral("7") << true;
        QTest::newRow("five characters") << QStringLiteral("A12B5") << true;
        QTest::newRow("five with blanks around") << QStringLiteral(" B2   ") << true;
        QTest::newRow("Turkish letters") << QStringLiteral("ÇİĞ1") << true;
        QTest::newRow("six characters") << QStringLiteral("BAHCE1") << false;
        QTest::newRow("a code from the bill register") << QStringLiteral("TERAS-12") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks") << QStringLiteral("   ") << false;
        QTest::newRow("zero") << QStringLiteral("0") << false;
        QTest::newRow("NUL") << QStringLiteral("A") + QChar(u'\0') << false;
    }

    void newTableCodes()
    {
        QFETCH(QString, code);
        QFETCH(bool, accepted);
        const QString refusal = newTableCodeRefusal(code);
        QCOMPARE(refusal.isEmpty(), accepted);
    }
};

QTEST_GUILESS_MAIN(TestTableCode)
#include "tst_table_code.moc"
