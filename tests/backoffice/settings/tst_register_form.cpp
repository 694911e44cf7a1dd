// JUX_DB_TEST: the settings window's register form ("Onayla") and the
// first-line constant ("Ok") on both engines.
#include "backoffice/settings/constant_row.h"
#include "backoffice/settings/register_form.h"
#include "core/db/query.h"
#include "support/bill_data.h"
#include "support/row_texts.h"
#include "support/session_fixture.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// Reads every register row in id order as name=value texts; "limit" is quoted because it is an SQL
// keyword, and it is aliased to fislimit for the comparisons.
QList<QStringList> registerRows(Database &db)
{
    return rowsOf(db, QStringLiteral("SELECT KASA, \"limit\" AS fislimit, urunadyaz FROM Q_Yazarkasa ORDER BY id"),
                  {"KASA", "fislimit", "urunadyaz"});
}

// Adds a register row with urunadyaz 0 and binds the limit as a number.
void addRegisterRow(Database &db, const QString &kasa, double limit)
{
    Query(db, QStringLiteral("INSERT INTO Q_Yazarkasa (KASA, \"limit\", urunadyaz) VALUES (:k, :l, 0)"))
        .bind(QStringLiteral("k"), kasa)
        .bind(QStringLiteral("l"), limit)
        .exec();
}

} // namespace

class TestRegisterForm : public QObject
{
    Q_OBJECT

private slots:
    // "Onayla" writes the first row, by key, only for a register type and
    // a limit above 0; the second row stays as it was.
    void onaylaWritesTheFirstRow_data()
    {
        QTest::addColumn<QString>("kasa");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<bool>("urunadyaz");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QStringList>("first");
        // kept is the first row as seeded, expected in every case where Onayla refuses to write.
        const QStringList kept{"KASA=Beko", "fislimit=100", "urunadyaz=0"};
        // The first row gets Profilo although the second row already holds it, so the same type
        // may appear twice.
        QTest::newRow("whole limit") << "Profilo" << "5000" << true << true
                                     << QStringList{"KASA=Profilo", "fislimit=5000", "urunadyaz=1"};
        // A comma is taken as the decimal sign: 1234,5 is stored and read as 1234.5.
        QTest::newRow("comma") << "Ingenico IDE 280" << "1234,5" << false << true
                               << QStringList{"KASA=Ingenico IDE 280", "fislimit=1234.5", "urunadyaz=0"};
        QTest::newRow("keypad point") << "Beko" << "750.25" << true << true
                                      << QStringList{"KASA=Beko", "fislimit=750.25", "urunadyaz=1"};
        // Each refusal leaves both rows as seeded: an empty, zero, non-numeric or negative limit,
        // or an empty register type.
        QTest::newRow("limit empty") << "Profilo" << "" << true << false << kept;
        QTest::newRow("limit 0") << "Profilo" << "0" << true << false << kept;
        QTest::newRow("limit 0,00") << "Profilo" << "0,00" << true << false << kept;
        QTest::newRow("limit no number") << "Profilo" << "bin" << true << false << kept;
        QTest::newRow("limit below 0") << "Profilo" << "-5" << true << false << kept;
        QTest::newRow("no register type") << "" << "5000" << true << false << kept;
    }

    void onaylaWritesTheFirstRow()
    {
        QFETCH(QString, kasa);
        QFETCH(QString, limit);
        QFETCH(bool, urunadyaz);
        QFETCH(bool, written);
        QFETCH(QStringList, first);
        SessionFixture f;
        addRegisterRow(f.db(), QStringLiteral("Beko"), 100);
        addRegisterRow(f.db(), QStringLiteral("Profilo"), 200);
        // The seeded rows are Beko at 100 and Profilo at 200, and only the first one, with the
        // lowest id, may change.
        QCOMPARE(yazarkasaOnayla(f.s, {kasa, limit, urunadyaz}), written);
        QCOMPARE(registerRows(f.db()), (QList<QStringList>{first, {"KASA=Profilo", "fislimit=200", "urunadyaz=0"}}));
        // The completion message, with its trailing space, is shown only when a row is written.
        QCOMPARE(f.prompts.messages, written ? QStringList{"TAMAMLANDI "} : QStringList{});
        // SQLite lets a column hold any type, so this checks that the flag was stored as an
        // integer and the limit as a real, not as text.
        if (f.db().engine() == Engine::Sqlite)
            QCOMPARE(countOf(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa WHERE typeof(urunadyaz) <> 'integer' "
                                                    "OR typeof(\"limit\") <> 'real'")),
                     0);
        // The form reads back what was written.
        const YazarkasaForm read = yazarkasaFormu(f.db());
        // mid(5) drops the five characters of "KASA=", leaving the register type to compare with
        // what the form reads.
        QCOMPARE(read.kasa, first.at(0).mid(5));
        // The flag reads true only when the expected row ends in urunadyaz=1.
        QCOMPARE(read.urunadyaz, first.at(2).endsWith(u'1'));
    }

    // An empty table gets its first row; the form of an empty table is empty.
    void onaylaMakesTheRow()
    {
        SessionFixture f;
        // With no row, the form's type and limit both come back empty.
        QCOMPARE(yazarkasaFormu(f.db()).kasa, QString());
        QCOMPARE(yazarkasaFormu(f.db()).limit, QString());
        QVERIFY(yazarkasaOnayla(f.s, {QStringLiteral("Beko"), QStringLiteral("2500"), true}));
        QVERIFY(yazarkasaOnayla(f.s, {QStringLiteral("Profilo"), QStringLiteral("3000"), false}));
        // The second Onayla overwrites the row the first one made, so one row remains.
        QCOMPARE(registerRows(f.db()), (QList<QStringList>{{"KASA=Profilo", "fislimit=3000", "urunadyaz=0"}}));
        const YazarkasaForm read = yazarkasaFormu(f.db());
        QCOMPARE(read.kasa, QStringLiteral("Profilo"));
        // The limit reads back as 3000, without decimals.
        QCOMPARE(read.limit, QStringLiteral("3000"));
        QVERIFY(!read.urunadyaz);
    }

    // "Ok" writes a number into the one constant row and nothing else.
    void constantOk_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("stored");
        // Unlike the register limit, the constant accepts 0 and negative numbers; only empty,
        // blank or non-numeric text is refused, which leaves the 7 set before.
        QTest::newRow("price") << "12,5" << true << "12.5";
        QTest::newRow("free") << "-1" << true << "-1";
        QTest::newRow("off") << "0" << true << "0";
        QTest::newRow("empty") << "" << false << "7";
        QTest::newRow("blank") << "  " << false << "7";
        QTest::newRow("no number") << "bedava" << false << "7";
    }

    void constantOk()
    {
        QFETCH(QString, typed);
        QFETCH(bool, written);
        QFETCH(QString, stored);
        SessionFixture f;
        // Every case starts from a stored 7, which constantMetni returns as text.
        Query(f.db(), QStringLiteral("UPDATE Q_CONSTANT SET CONSTANT = 7")).exec();
        QCOMPARE(constantMetni(f.db()), std::optional<QString>(QStringLiteral("7")));
        QCOMPARE(constantKaydet(f.db(), typed), written);
        QCOMPARE(rowsOf(f.db(), QStringLiteral("SELECT CONSTANT FROM Q_CONSTANT"), {"CONSTANT"}),
                 QList<QStringList>{{"CONSTANT=" + stored}});
    }

    // The program never makes the constant's row.
    void constantWithoutItsRow()
    {
        SessionFixture f;
        Query(f.db(), QStringLiteral("DELETE FROM Q_CONSTANT")).exec();
        QCOMPARE(constantMetni(f.db()), std::optional<QString>());
        QVERIFY(!constantKaydet(f.db(), QStringLiteral("5")));
        // A refused save inserts no row.
        QCOMPARE(countOf(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_CONSTANT")), 0);
    }
};

// No window is built; the tests call the form functions directly on the fixture's session and
// database.
QTEST_GUILESS_MAIN(TestRegisterForm)
#include "tst_register_form.moc"
