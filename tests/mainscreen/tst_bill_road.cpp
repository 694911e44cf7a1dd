// JUX_DB_TEST: the demo data set on both engines, through the real windows.
// A waiter's order on table 3 of SALON; on the main screen the cashier
// picks the table on the map, prints its bill with "Adisyon" and closes it
// with "Nakit": the register simulator answers the receipt, the closing
// ticket prints on the hall's bill printer, every book is written, and the
// map shows the table free.
#include "core/db/query.h"
#include "support/demo_restaurant.h"
#include "support/printout.h"
#include "support/table_lines.h"
#include "support/when_modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QPushButton>
#include <QtTest>

using namespace jux;
using namespace jux::test;

class TestBillRoad : public QObject
{
    Q_OBJECT

private slots:
    void billThenCashClose();
    void lineAddedElsewhereAfterTheBill();
};

void TestBillRoad::billThenCashClose()
{
    Restaurant r;
    Tanamenu_frm &main = *r.main;
    QVERIFY(r.cell >= 0);
    QVERIFY(main.grid->map().cells.at(r.cell).occupied);
    r.pickTable();
    QCOMPARE(main.masano->text(), kDemoTable);
    QCOMPARE(r.button("btn1")->text(), QStringLiteral("NAKIT"));
    QVERIFY(r.button("btnFis")->isEnabled());
    QVERIFY(!r.button("btn1")->isEnabled());

    // "Adisyon": layout 1 on the hall's bill printer, the bill marked printed.
    r.click("btnFis");
    QCOMPARE(fileContents(r.billPrinter), expectedPrintout(QStringLiteral("mainscreen/expected/road_bill.prn")));
    QCOMPARE(main.adi_ed->text(), QStringLiteral("1"));
    QCOMPARE(r.count(QStringLiteral("SELECT adisyaz AS n FROM Q_master_table WHERE Masa = '3'")), 1);
    QVERIFY(r.button("btn1")->isEnabled());
    QCOMPARE(r.picture(), int(MapCell::BillPrinted));

    // "Nakit": the register answers, the books are written, the ticket prints.
    r.click("btn1");
    r.guard.stop();
    QCOMPARE(r.clock.answered, 1);
    QCOMPARE(fileContents(r.billPrinter), expectedPrintout(QStringLiteral("mainscreen/expected/road_closing_ticket.prn")));
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE adsno = 1 AND onay = 1")), 4);
    r.checkPaid(QStringLiteral("NAKIT"), 340);
    r.checkTableFree();
}

// A waiter adds a line on another terminal after the bill: "Nakit" says to
// print the bill again and takes nothing; the panel shows the new line and
// the bill printed again is closed with it.
void TestBillRoad::lineAddedElsewhereAfterTheBill()
{
    Restaurant r;
    r.pickTable();
    r.click("btnFis");
    QVERIFY(r.button("btn1")->isEnabled());

    insertLines(r.check, kDemoHall, kDemoTable, {TestLine{QStringLiteral("S001"), QStringLiteral("Çay"), 1, 15}}, 1);
    Query(r.check, QStringLiteral("UPDATE Q_master_table SET total = 355, subtotal = 355, adisyaz = 0 "
                                  "WHERE hall_name = 'SALON' AND Masa = '3'"))
        .exec();
    QString told;
    whenModal(QStringLiteral("TaskDialog1"), [&](QWidget *dialog) {
        told = dialog->findChild<QLabel *>(QStringLiteral("instruction"))->text();
        dialog->findChild<QPushButton *>(QStringLiteral("command1"))->click();
    });
    r.click("btn1");
    QCOMPARE(told, QStringLiteral("Masanın adisyonu güncel değil, Lütfen adisyonu tekrar yazdırınız  !"));
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total")), 0);
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);
    QCOMPARE(r.main->masano->text(), kDemoTable);
    QCOMPARE(r.main->grdSatirlar->rowCount(), 4);
    QCOMPARE(r.main->toplam_ed->text(), QStringLiteral("355,00"));
    QVERIFY(!r.button("btn1")->isEnabled());
    QCOMPARE(r.picture(), int(MapCell::Open));

    r.click("btnFis");
    r.click("btn1");
    r.guard.stop();
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE ADEGIS = 1 AND Alacak = 355")), 1);
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE adsno = 1 AND onay = 1 "
                                    "AND coalesce(StokAdi, '') = '' AND TUTAR = 355")), 1);
    QVERIFY(r.main->masano->text().isEmpty());
}

QTEST_MAIN(TestBillRoad)
#include "tst_bill_road.moc"
