// JUX_DB_TEST: "Masa Ekle" on both engines: which tables it adds, what it
// tells, and two terminals pressing it at the same moment.
#include "backoffice/settings/table_adding.h"
#include "core/db/query.h"
#include "domain/table_code.h"
#include "support/bill_data.h"
#include "support/row_texts.h"
#include "support/session_fixture.h"
#include "support/terminals.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

// Registers std::optional<int> with Qt's meta-type system so the data tables can carry the press's
// result, where an empty optional stands for a refused entry and a value for the number of tables
// added.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// The hall's added tables as "code@position", in map order.
QStringList addedTables(Database &db, const QString &hall)
{
    // Only codes starting with X are read, ordered by position and then code, so tables held
    // beforehand at position 99 come last: in "some held" this gives X1@1, X3@3, X4@4 and then
    // X2@99.
    Query q(db, QStringLiteral("SELECT Masa, sira FROM Q_master_table WHERE hall_name = :hall AND Masa LIKE 'X%' "
                               "ORDER BY sira, Masa"));
    q.bind(QStringLiteral("hall"), hall).exec();
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1@%2").arg(q.text(QStringLiteral("Masa"))).arg(q.integer(QStringLiteral("sira")));
    return out;
}

// Builds the list a fresh hall is expected to end with, each code at the position of its own
// number: codes(1, 3) gives X1@1, X2@2, X3@3.
QStringList codes(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("X%1@%1").arg(i);
    return out;
}

} // namespace

class TestTableAdding : public QObject
{
    Q_OBJECT

private slots:
    // What one press adds, by what was typed and what the hall holds.
    void addsTheCodesTheHallLacks_data()
    {
        // "alert" says whether one task dialog is shown, and "messages" counts the message
        // prompts; a refused entry shows no dialog.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("held");   // X codes the hall holds already, at position 99
        QTest::addColumn<std::optional<int>>("added");
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<bool>("alert");
        QTest::addColumn<int>("messages");
        QTest::newRow("three") << "3" << QStringList{} << std::optional<int>(3) << codes(1, 3) << true << 0;
        QTest::newRow("blanks around") << " 4 " << QStringList{} << std::optional<int>(4) << codes(1, 4) << true << 0;
        // X2 is already held at 99, so typing 4 adds only X1, X3 and X4, each at its own number,
        // and X2 keeps its position.
        QTest::newRow("some held") << "4" << QStringList{"X2"} << std::optional<int>(3)
                                   << QStringList{"X1@1", "X3@3", "X4@4", "X2@99"} << true << 0;
        QTest::newRow("all held") << "2" << QStringList{"X1", "X2"} << std::optional<int>(0)
                                  << QStringList{"X1@99", "X2@99"} << true << 0;
        // Zero still counts as an answer: nothing is added but the dialog is shown.
        QTest::newRow("none") << "0" << QStringList{} << std::optional<int>(0) << QStringList{} << true << 0;
        // Text that is not a whole number, including the empty entry, returns no value and tells
        // nothing at all.
        QTest::newRow("not a number") << "on" << QStringList{} << std::optional<int>() << QStringList{} << false << 0;
        QTest::newRow("not whole") << "2.5" << QStringList{} << std::optional<int>() << QStringList{} << false << 0;
        QTest::newRow("empty") << "" << QStringList{} << std::optional<int>() << QStringList{} << false << 0;
        // 10000 would make a code wider than the map allows, so nothing is added and one message
        // is shown instead of the dialog.
        QTest::newRow("codes too wide for the map") << "10000" << QStringList{} << std::optional<int>()
                                                    << QStringList{} << false << 1;
    }

    void addsTheCodesTheHallLacks()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, held);
        QFETCH(std::optional<int>, added);
        QFETCH(QStringList, tables);
        QFETCH(bool, alert);
        QFETCH(int, messages);
        SessionFixture f;
        for (const QString &code : held)
            Query(f.db(), QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, sira) VALUES ('SALON', :m, 99)"))
                .bind(QStringLiteral("m"), code)
                .exec();
        // Counted over the whole table, so the check after the press also proves no other hall
        // gained or lost rows.
        const qint64 before = countOf(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_table"));

        QCOMPARE(masaEkle(f.s, QStringLiteral("SALON"), typed), added);

        QCOMPARE(addedTables(f.db(), QStringLiteral("SALON")), tables);
        // The table grows by exactly what the press returns; a refusal counts as zero through
        // value_or.
        QCOMPARE(countOf(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_table")), before + added.value_or(0));
        QCOMPARE(f.prompts.taskDialogs.size(), alert ? 1 : 0);
        QCOMPARE(f.prompts.messages.size(), messages);
        if (alert) {
            const TaskDialog &d = f.prompts.taskDialogs.first();
            QVERIFY(d.richText);
            QCOMPARE(d.content, QStringLiteral("Masalar Eklendi <b> OK </b>  <a href=\"\"></a>"));
        }
        // Added tables are free, with the hall's other tables untouched.
        QCOMPARE(countOf(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa LIKE 'X%' "
                                                "AND (subtotal <> 0 OR total <> 0 OR waiter IS NOT NULL)")),
                 0);
        // The fixture's hall holds six tables of its own; this count stays at six after every
        // press.
        QCOMPARE(countOf(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE hall_name = 'SALON' "
                                                "AND Masa NOT LIKE 'X%'")),
                 6);
    }

    // A second press adds nothing; another hall gets codes of its own.
    void secondPressAndOtherHall()
    {
        SessionFixture f;
        QCOMPARE(masaEkle(f.s, QStringLiteral("SALON"), QStringLiteral("3")), std::optional<int>(3));
        // The same count again finds every code present and adds none, yet still shows the dialog,
        // which makes three in all below.
        QCOMPARE(masaEkle(f.s, QStringLiteral("SALON"), QStringLiteral("3")), std::optional<int>(0));
        QCOMPARE(masaEkle(f.s, QStringLiteral("BAHÇE"), QStringLiteral("2")), std::optional<int>(2));
        QCOMPARE(addedTables(f.db(), QStringLiteral("SALON")), codes(1, 3));
        QCOMPARE(addedTables(f.db(), QStringLiteral("BAHÇE")), codes(1, 2));
        QCOMPARE(f.prompts.taskDialogs.size(), 3);
        // Without a hall there is nothing to add to.
        QCOMPARE(masaEkle(f.s, QString(), QStringLiteral("3")), std::optional<int>());
        QCOMPARE(f.prompts.taskDialogs.size(), 3);
    }

    // The largest count makes codes the map can still open, and the refusal
    // names the limit.
    void largestCountFitsTheMap()
    {
        // X9999 has exactly the code width, so it is the last code accepted and X10000 the first
        // refused.
        QCOMPARE(highestAddedTable(), 9999);
        QCOMPARE(QStringLiteral("X%1").arg(highestAddedTable()).size(), kTableCodeWidth);
        QVERIFY(newTableCodeRefusal(QStringLiteral("X%1").arg(highestAddedTable())).isEmpty());
        QVERIFY(!newTableCodeRefusal(QStringLiteral("X%1").arg(highestAddedTable() + 1)).isEmpty());
        SessionFixture f;
        QCOMPARE(masaEkle(f.s, QStringLiteral("SALON"), QStringLiteral("10000")), std::optional<int>());
        QVERIFY2(f.prompts.messages.value(0).contains(QStringLiteral("9999")), qPrintable(f.prompts.messages.value(0)));
    }

    // Two terminals pressing "Masa Ekle" with 20 on one hall at the same
    // moment: the hall ends with X1 ... X20 once each, and neither is told
    // of an error.
    void twoTerminalsAtOnce()
    {
        DbFixture dbf;
        // The race is run three times over, clearing the X tables before each round, so one lucky
        // interleaving cannot pass the test alone.
        for (int round = 0; round < 3; ++round) {
            Query(dbf.db(), QStringLiteral("DELETE FROM Q_master_table WHERE Masa LIKE 'X%'")).exec();
            QList<std::optional<int>> added(2);
            // Each of the two terminals gets its own session and writes its result into its own
            // slot by index.
            const TerminalRun run = runTerminals(dbf, 2, [&added](Session &s, int i) {
                added[i] = masaEkle(s, QStringLiteral("SALON"), QStringLiteral("20"));
            });
            QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));
            QCOMPARE(addedTables(dbf.db(), QStringLiteral("SALON")), codes(1, 20));
            QVERIFY(added[0] && added[1]);
            // The two presses together add 20, however the codes were split between the terminals.
            QCOMPARE(*added[0] + *added[1], 20);
            for (const ScriptedPrompts &p : run.prompts) {
                QVERIFY2(p.messages.isEmpty(), qPrintable(p.messages.join(u'\n')));
                QCOMPARE(p.taskDialogs.size(), 1);
                QCOMPARE(p.taskDialogs.first().content, masalarEklendi().content);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestTableAdding)
#include "tst_table_adding.moc"
