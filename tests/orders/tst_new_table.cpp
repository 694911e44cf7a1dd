// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// Creating ad-hoc tables: the code keys, refusals, map positions, and two
// terminals creating tables in one hall at the same moment.
#include "core/db/query.h"
#include "orders/new_table.h"
#include "support/session_fixture.h"
#include "support/terminals.h"

#include <QSet>
#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

namespace {

// Sets up a session on hall SALON with masaac set to 1. The UPDATE has no WHERE, so every Q_Admin
// row present at that point gets the value.
struct Fixture
{
    SessionFixture f;
    Fixture()
    {
        f.s.ctx.pos_ed = QStringLiteral("SALON");
        exec(QStringLiteral("UPDATE Q_Admin SET masaac = 1"));
    }
    Database &db() { return f.db(); }
    void exec(const QString &sql) { Query(db(), sql).exec(); }
    qint64 count(const QString &where)
    {
        Query q(db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE ") + where);
        q.exec();
        // Returns -1 when the query gives no row, so that case never reads as a count of 0.
        return q.next() ? q.key(QStringLiteral("n")) : -1;
    }
    int sira(const QString &hall, const QString &masa)
    {
        Query q(db(), QStringLiteral("SELECT sira FROM Q_master_table WHERE hall_name = :h AND Masa = :m"));
        q.bind(QStringLiteral("h"), hall).bind(QStringLiteral("m"), masa).exec();
        // Returns -1 when the hall has no table with that code.
        return q.next() ? q.integer(QStringLiteral("sira")) : -1;
    }
    // Calls createTable with the fixture's session; the hall defaults to SALON.
    NewTableResult create(const QString &code, const QString &hall = QStringLiteral("SALON"))
    {
        return createTable(f.s, hall, code);
    }
};

} // namespace

class TestNewTable : public QObject
{
    Q_OBJECT

private slots:
    void codeKeys_data()
    {
        // A code holds at most five characters, and "0" stands for an empty field: the first key
        // replaces it, and a backspace on the last character brings it back.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("masa");
        // "<" stands for backspace.
        QTest::newRow("five keys") << QStringList{"A", "1", "2", "B", "5"} << "A12B5";
        QTest::newRow("a sixth key changes nothing") << QStringList{"A", "1", "2", "B", "5", "7"} << "A12B5";
        QTest::newRow("backspace on one character leaves 0") << QStringList{"7", "<"} << "0";
        QTest::newRow("a key replaces the lone 0") << QStringList{"7", "<", "3"} << "3";
        QTest::newRow("backspace on the empty field") << QStringList{"<"} << "0";
        QTest::newRow("0 typed first is replaced") << QStringList{"0", "4"} << "4";
        QTest::newRow("backspace takes the last") << QStringList{"B", "1", "2", "<"} << "B1";
    }

    void codeKeys()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, masa);
        QString typed;
        for (const QString &k : keys)
            typed = k == QLatin1String("<") ? tableCodeBackspace(typed) : pressTableCodeKey(typed, k);
        QCOMPARE(typed, masa);
    }

    void refusedSilently_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("0") << QStringLiteral("0");
    }

    void refusedSilently()
    {
        QFETCH(QString, code);
        Fixture x;
        // Empty, blank and "0" codes are refused; SALON keeps its six tables, and no message or
        // task dialog is shown.
        QCOMPARE(x.create(code), NewTableResult::Refused);
        QCOMPARE(x.count(QStringLiteral("hall_name = 'SALON'")), qint64(6));
        QVERIFY(x.f.prompts.messages.isEmpty());
        QVERIFY(x.f.prompts.taskDialogs.isEmpty());
    }

    void createdAtTheEndOfTheMap()
    {
        Fixture x;
        QCOMPARE(x.create(QStringLiteral(" A12 ")), NewTableResult::Created);
        // Stored without the blanks, after the hall's six tables, free.
        QCOMPARE(x.sira(QStringLiteral("SALON"), QStringLiteral("A12")), 7);
        // Free here means no waiter, every money column at 0 and adisyaz at 0.
        QCOMPARE(x.count(QStringLiteral("hall_name = 'SALON' AND Masa = 'A12' AND (waiter IS NULL OR waiter = '') "
                                        "AND subtotal = 0 AND total = 0 AND kuv_tut = 0 AND adisyaz = 0")),
                 qint64(1));
        // A second table takes the next position, 8.
        QCOMPARE(x.create(QStringLiteral("A13")), NewTableResult::Created);
        QCOMPARE(x.sira(QStringLiteral("SALON"), QStringLiteral("A13")), 8);
        QVERIFY(x.f.prompts.taskDialogs.isEmpty());
    }

    void codeInUseIsWarned()
    {
        Fixture x;
        // Code "3" is already one of SALON's tables, so nothing is added and exactly one task
        // dialog with a single button is shown.
        QCOMPARE(x.create(QStringLiteral("3")), NewTableResult::InUse);
        QCOMPARE(x.count(QStringLiteral("hall_name = 'SALON'")), qint64(6));
        QCOMPARE(x.f.prompts.taskDialogs.size(), 1);
        const TaskDialog &d = x.f.prompts.taskDialogs.first();
        QCOMPARE(d.title, QStringLiteral("D I K K A T"));
        QCOMPARE(d.instruction, QStringLiteral("Masa Kodu Zaten Kullanılıyor"));
        QCOMPARE(d.content, QStringLiteral("Masa Kodunu Kontrol Ediniz"));
        QCOMPARE(d.expandedText, QStringLiteral("Masa Nosu Hatalı"));
        QCOMPARE(d.buttons.size(), 1);
        QCOMPARE(d.buttons.first().caption, QStringLiteral("Yeni Masa Nosu Gir"));
    }

    void sameCodeInAnotherHall()
    {
        Fixture x;
        // TERAS gets its settings row. Codes only have to be unique within a hall, so "3" then
        // exists in both SALON and TERAS.
        x.exec(QStringLiteral("INSERT INTO Q_Admin (hall_name, masaac) VALUES ('TERAS', 1)"));
        QCOMPARE(x.create(QStringLiteral("3"), QStringLiteral("TERAS")), NewTableResult::Created);
        QCOMPARE(x.count(QStringLiteral("Masa = '3'")), qint64(2));
    }

    void positionOfTheFirstTable_data()
    {
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<int>("next");
        // The new table takes the hall's highest sira plus one, or 1 when there are no tables or
        // every position is 0. For example, {3, 0, 9, 4} gives 9 + 1 = 10.
        QTest::newRow("hall without tables") << QList<int>{} << 1;
        QTest::newRow("every position 0") << QList<int>{0, 0, 0} << 1;
        QTest::newRow("gaps: the highest counts") << QList<int>{3, 0, 9, 4} << 10;
    }

    void positionOfTheFirstTable()
    {
        QFETCH(QList<int>, positions);
        QFETCH(int, next);
        Fixture x;
        x.exec(QStringLiteral("INSERT INTO Q_Admin (hall_name, masaac) VALUES ('TERAS', 1)"));
        for (int i = 0; i < positions.size(); ++i) {
            // Fills TERAS with tables T0, T1, … at the listed positions before YENI is created.
            Query(x.db(), QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, sira) VALUES ('TERAS', :m, :s)"))
                .bind(QStringLiteral("m"), QStringLiteral("T%1").arg(i))
                .bind(QStringLiteral("s"), positions.at(i))
                .exec();
        }
        QCOMPARE(x.create(QStringLiteral("YENI"), QStringLiteral("TERAS")), NewTableResult::Created);
        QCOMPARE(x.sira(QStringLiteral("TERAS"), QStringLiteral("YENI")), next);
    }

    void codeLongerThanTheMapReads()
    {
        Fixture x;
        // ABCDEF is six characters, one more than the five the message allows. The result is
        // TooLong, a message is shown, and no row is added.
        QCOMPARE(x.create(QStringLiteral("ABCDEF")), NewTableResult::TooLong);
        QCOMPARE(x.count(QStringLiteral("hall_name = 'SALON'")), qint64(6));
        QCOMPARE(x.f.prompts.messages, QStringList{QStringLiteral("Masa kodu en çok 5 karakter olabilir.")});
    }

    void codesUsedBefore()
    {
        Fixture x;
        // The stored codes include a second "2", an empty code, "0", the seven-character UZUNKOD
        // and " 7 " with blanks. usedTableCodes drops the duplicate, the empty code, "0" and
        // UZUNKOD, trims " 7 " to "7", orders numbers by value (2, 7, 12) and puts C before Ç.
        for (const char *masa : {"12", "2", "B3", "2", "", "0", "UZUNKOD", "Ç1", "C1", " 7 "})
            Query(x.db(), QStringLiteral("INSERT INTO Q_adisyon (adisyon, masa, hall_name) VALUES (1, :m, 'SALON')"))
                .bind(QStringLiteral("m"), QString::fromUtf8(masa))
                .exec();
        // Distinct, each one a code a table could take, in Turkish order.
        QCOMPARE(usedTableCodes(x.db()), (QStringList{"2", "7", "12", "B3", "C1", "Ç1"}));
    }

    // Two terminals each create fifty tables in one hall: every table gets
    // a position of its own.
    void twoTerminalsCreateFiftyEach()
    {
        Fixture x;
        constexpr int kEach = 50;
        // Each terminal gets its own Session and index. QChar(u'K' + terminal) makes codes K0–K49
        // on terminal 0 and L0–L49 on terminal 1, so no two codes clash and every create must
        // succeed.
        const test::TerminalRun run = test::runTerminals(x.f.dbf, 2, [](Session &s, int terminal) {
            for (int n = 0; n < kEach; ++n) {
                if (createTable(s, QStringLiteral("SALON"), QStringLiteral("%1%2").arg(QChar(u'K' + terminal)).arg(n))
                    != NewTableResult::Created)
                    throw std::runtime_error("a table was not created");
            }
        });
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));
        QCOMPARE(x.count(QStringLiteral("hall_name = 'SALON' AND sira > 6")), qint64(2 * kEach));
        Query q(x.db(), QStringLiteral("SELECT count(DISTINCT sira) AS n, min(sira) AS lo, max(sira) AS hi "
                                       "FROM Q_master_table WHERE hall_name = 'SALON' AND sira > 6"));
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.key(QStringLiteral("n")), qint64(2 * kEach));
        QCOMPARE(q.integer(QStringLiteral("lo")), 7);
        // There are 100 rows with 100 distinct positions, the lowest 7 and the highest 6 + 100 =
        // 106, so the positions run from 7 to 106 with no gap and no repeat.
        QCOMPARE(q.integer(QStringLiteral("hi")), 6 + 2 * kEach);
    }

    // Both create "A12" at once: one table; the other terminal is warned.
    void twoTerminalsCreateTheSameCode()
    {
        Fixture x;
        // Holds one result per terminal index, each written from that terminal's own run.
        QList<NewTableResult> results(2);
        const test::TerminalRun run = test::runTerminals(x.f.dbf, 2, [&](Session &s, int terminal) {
            results[terminal] = createTable(s, QStringLiteral("SALON"), QStringLiteral("A12"));
        });
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));
        QCOMPARE(x.count(QStringLiteral("Masa = 'A12'")), qint64(1));
        QVERIFY(results.contains(NewTableResult::Created));
        QVERIFY(results.contains(NewTableResult::InUse));
        // The warned terminal's own prompts hold the task dialog; 1 - warned is the other of the
        // two terminals, which must have none.
        const int warned = results.indexOf(NewTableResult::InUse);
        QCOMPARE(run.prompts.at(warned).taskDialogs.size(), 1);
        QCOMPARE(run.prompts.at(warned).taskDialogs.first().instruction, QStringLiteral("Masa Kodu Zaten Kullanılıyor"));
        QVERIFY(run.prompts.at(1 - warned).taskDialogs.isEmpty());
    }

    // A hall without a settings row has nothing to wait on; the unique key
    // still lets only one of two identical codes in.
    void sameCodeInAHallWithoutSettings()
    {
        // Hall YOK has no Q_Admin row. Four terminals try Z9 at once: exactly one creates it, and
        // the other three get InUse.
        Fixture x;
        constexpr int kTerminals = 4;
        QList<NewTableResult> results(kTerminals);
        const test::TerminalRun run = test::runTerminals(x.f.dbf, kTerminals, [&](Session &s, int terminal) {
            results[terminal] = createTable(s, QStringLiteral("YOK"), QStringLiteral("Z9"));
        });
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));
        QCOMPARE(x.count(QStringLiteral("hall_name = 'YOK'")), qint64(1));
        QCOMPARE(results.count(NewTableResult::Created), 1);
        QCOMPARE(results.count(NewTableResult::InUse), kTerminals - 1);
    }
};

QTEST_GUILESS_MAIN(TestNewTable)
#include "tst_new_table.moc"
