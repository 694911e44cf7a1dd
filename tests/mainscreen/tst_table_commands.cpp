// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The main screen's customer choice and course firing commands.
#include "core/db/query.h"
#include "domain/table_load.h"
#include "mainscreen/table_commands.h"
#include "support/session_fixture.h"

#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

namespace {

// Checks AdvGlowButton18Click, which opens the customer picker and writes the choice onto the
// table, and btn18Click, which opens the course-firing prompt. Fixture prepares table "1" of hall
// SALON with one 2 × 100 line totalling 200 and a Q_Customer row whose auto_ind is 10, then loads
// that table into the session context. Each test scripts the picker through
// prompts.onCustomerPicker, which sets ctx.cari_ed as a user's choice would. Results are read back
// from the database with readTableHeader and from the prompts counters.
struct Fixture
{
    SessionFixture f;
    Fixture()
    {
        f.s.ctx.pos_ed = QStringLiteral("SALON");
        f.s.ctx.masano = QStringLiteral("1");
        exec(QStringLiteral("UPDATE Q_master_table SET waiter = 'Garson 1', total = 200, subtotal = 200 "
                            "WHERE hall_name = 'SALON' AND Masa = '1'"));
        exec(QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteAdi, adet, bfiyat, total) "
                            "VALUES ('SALON', '1', 'Köfte', 2, 100, 200)"));
        exec(QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, auto_ind) VALUES ('C1', 'Deniz Turizm', 'Firma', 10)"));
        // Loading after the inserts puts the prepared line and totals into f.s.ctx;
        // customerTakenOff and customerNeedsATableWithLines call load() again for the same reason.
        load();
    }
    Database &db() { return f.db(); }
    void exec(const QString &sql) { Query(db(), sql).exec(); }
    void load() { showTable(f.s.ctx, loadTable(db(), QStringLiteral("SALON"), f.s.ctx.masano)); }
    TableHeader header() { return readTableHeader(db(), QStringLiteral("SALON"), QStringLiteral("1")); }
};

} // namespace

class TestTableCommands : public QObject
{
    Q_OBJECT

private slots:
    // The customer goes on the table and its discount applies at once.
    void customerChosen()
    {
        Fixture x;
        x.exec(QStringLiteral("UPDATE Q_Admin SET auto_cust_ind = 1"));
        // The table already carries other HESADI text, so the later check proves that the chosen
        // name replaces it.
        x.exec(QStringLiteral("UPDATE Q_master_table SET HESADI = 'pencere kenarı' WHERE Masa = '1'"));
        x.f.prompts.onCustomerPicker = [&] { x.f.s.ctx.cari_ed = QStringLiteral("Deniz Turizm"); };
        QVERIFY(AdvGlowButton18Click(x.f.s));
        QCOMPARE(x.f.prompts.customerPickers, 1);
        const TableHeader h = x.header();
        QCOMPARE(h.HESADI, QStringLiteral("Deniz Turizm"));
        // With auto_cust_ind set, auto_ind 10 on the 200 subtotal gives indtotal 20 and subtotal
        // 200 − 20 = 180, while total keeps its 200.
        QCOMPARE(h.indtotal, 20.0);
        QCOMPARE(h.subtotal, 180.0);
        QCOMPARE(h.total, 200.0);
        // Choosing a customer writes no journal row.
        Query j(x.db(), QStringLiteral("SELECT count(*) AS n FROM Q_bugs"));
        j.exec();
        QVERIFY(j.next());
        QCOMPARE(j.key(QStringLiteral("n")), qint64(0));
    }

    void roomChosen()
    {
        Fixture x;
        // "204" has no Q_Customer row and auto_cust_ind is left as the fixture set it; the text is
        // still written as HESADI and the subtotal stays 200.
        x.f.prompts.onCustomerPicker = [&] { x.f.s.ctx.cari_ed = QStringLiteral("204"); };
        QVERIFY(AdvGlowButton18Click(x.f.s));
        QCOMPARE(x.header().HESADI, QStringLiteral("204"));
        QCOMPARE(x.header().subtotal, 200.0);
    }

    // "Cari Iptal" in the picker leaves cari_ed empty: nothing more is
    // written, but the window reloads what the picker changed.
    void customerTakenOff()
    {
        Fixture x;
        x.exec(QStringLiteral("UPDATE Q_master_table SET HESADI = 'Deniz Turizm' WHERE Masa = '1'"));
        // Reloading puts the customer already on the table into the context before the click.
        x.load();
        x.f.prompts.onCustomerPicker = [&] { x.f.s.ctx.cari_ed.clear(); };
        QVERIFY(AdvGlowButton18Click(x.f.s));
        // The click still counts as handled, and HESADI keeps the customer written before it.
        QCOMPARE(x.header().HESADI, QStringLiteral("Deniz Turizm"));
    }

    void customerNeedsATableWithLines_data()
    {
        QTest::addColumn<QString>("masa");
        QTest::newRow("no table chosen") << QString();
        // The fixture adds Q_master_detay lines only for table "1", so "2" has none.
        QTest::newRow("a table without lines") << QStringLiteral("2");
    }

    void customerNeedsATableWithLines()
    {
        QFETCH(QString, masa);
        Fixture x;
        x.f.s.ctx.masano = masa;
        x.load();
        // Both cases are refused before the picker opens.
        QVERIFY(!AdvGlowButton18Click(x.f.s));
        QCOMPARE(x.f.prompts.customerPickers, 0);
    }

    void courseFiringOpener_data()
    {
        QTest::addColumn<bool>("ask_mrs");
        QTest::addColumn<QString>("masa");
        QTest::addColumn<int>("shown");
        QTest::newRow("hall fires courses") << true << "1" << 1;
        QTest::newRow("hall does not") << false << "1" << 0;
        QTest::newRow("no table chosen") << true << "" << 0;
    }

    void courseFiringOpener()
    {
        QFETCH(bool, ask_mrs);
        QFETCH(QString, masa);
        QFETCH(int, shown);
        Fixture x;
        // This UPDATE has no WHERE, so ask_mrs is set on every Q_Admin row the fixture holds.
        Query(x.db(), QStringLiteral("UPDATE Q_Admin SET ask_mrs = :a")).bind(QStringLiteral("a"), ask_mrs).exec();
        // masano changes without load(), so between rows only the context's table code differs.
        x.f.s.ctx.masano = masa;
        // btn18Click returns true exactly when the course-firing prompt was shown once; an empty
        // masano or ask_mrs off gives false and no prompt.
        QCOMPARE(btn18Click(x.f.s), shown == 1);
        QCOMPARE(x.f.prompts.courseFirings, shown);
    }
};

// QTEST_GUILESS_MAIN runs these tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TestTableCommands)
#include "tst_table_commands.moc"
