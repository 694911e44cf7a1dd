// JUX_DB_TEST: the demo data set on both engines, through the real windows.
// A waiter's order on table 3 of SALON; on the main screen the cashier
// picks the table on the map, prints its bill with "Adisyon", presses
// "Hızlı Hesap" and touches "KREDI KARTI": the register simulator answers
// the receipt, the closing ticket prints on the hall's bill printer and the
// closing footer on its sheet printer, every book is written, and the map
// shows the table free. Leaving the window with "Kapat" pays nothing.
#include "core/db/query.h"
#include "orders/hizlihesap_frm.h"
#include "orders/tile_list.h"
#include "support/demo_restaurant.h"
#include "support/printout.h"
#include "support/when_modal.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

using namespace jux;
using namespace jux::test;

class TestQuickPaymentRoad : public QObject
{
    Q_OBJECT

private slots:
    void billThenQuickPayment();
    void leftWithoutPaying();
};

void TestQuickPaymentRoad::billThenQuickPayment()
{
    Restaurant r;
    Tanamenu_frm &main = *r.main;
    QVERIFY(r.cell >= 0);
    r.pickTable();
    QCOMPARE(main.masano->text(), kDemoTable);
    QVERIFY(!r.button("btncokhizli")->isEnabled());

    r.click("btnFis");
    QCOMPARE(r.count(QStringLiteral("SELECT adisyaz AS n FROM Q_master_table WHERE Masa = '3'")), 1);
    QVERIFY(r.button("btncokhizli")->isEnabled());

    // "Hızlı Hesap": the card of every type but customer credit; a touch
    // on "KREDI KARTI" pays.
    QStringList cards;
    bool buttonsOff = false;
    whenModal(QStringLiteral("hizlihesap_frm"), [&](QWidget *w) {
        auto *window = static_cast<Thizlihesap_frm *>(w);
        buttonsOff = !r.button("btn1")->isEnabled() && !r.button("btncokhizli")->isEnabled();
        for (TileButton *card : window->DBAdvCardList1->visibleTiles())
            cards << card->text();
        for (TileButton *card : window->DBAdvCardList1->visibleTiles()) {
            if (card->text() == QLatin1String("KREDI KARTI"))
                QTest::mouseClick(card, Qt::LeftButton);
        }
    });
    r.click("btncokhizli");
    r.guard.stop();
    QCOMPARE(cards, (QStringList{"NAKIT", "KREDI KARTI"}));
    QVERIFY(buttonsOff);
    QVERIFY(!r.forms.hizlihesap_frm->isVisible());

    QCOMPARE(r.clock.answered, 1);
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE adsno = 1 AND onay = 1 "
                                    "AND odemetipi = 'PAYMENT_CARD' AND BankaIndex = 1")), 4);
    QCOMPARE(r.count(QStringLiteral("SELECT TUTAR AS n FROM Q_Yazarkasa_total WHERE adsno = 1 "
                                    "AND coalesce(StokAdi, '') = ''")), 340);
    QCOMPARE(fileContents(r.billPrinter),
             expectedPrintout(QStringLiteral("orders/expected/quick_payment_closing_ticket.prn")));
    QCOMPARE(fileContents(r.sheetPrinter),
             expectedPrintout(QStringLiteral("orders/expected/quick_payment_closing_footer.prn")));

    r.checkPaid(QStringLiteral("KREDI KARTI"), 340);
    // No discount: Vade 0 on every stock row.
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov WHERE Vade <> 0")), 0);
    r.checkTableFree();
}

// "Kapat" in the quick-payment window: nothing is paid, and the table is
// back on the panel with its payment buttons.
void TestQuickPaymentRoad::leftWithoutPaying()
{
    Restaurant r;
    r.pickTable();
    r.click("btnFis");
    whenModal(QStringLiteral("hizlihesap_frm"), [&](QWidget *w) {
        QTest::mouseClick(static_cast<Thizlihesap_frm *>(w)->btnKapat, Qt::LeftButton);
    });
    r.click("btncokhizli");
    r.guard.stop();
    QVERIFY(!r.forms.hizlihesap_frm->isVisible());
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total")), 0);
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);
    QCOMPARE(r.main->masano->text(), kDemoTable);
    QCOMPARE(r.main->grdSatirlar->rowCount(), 3);
    for (const char *pay : {"btn1", "btnHesapKes", "btncokhizli"})
        QVERIFY2(r.button(pay)->isEnabled(), pay);
    QCOMPARE(r.picture(), int(MapCell::BillPrinted));
}

QTEST_MAIN(TestQuickPaymentRoad)
#include "tst_quick_payment_road.moc"
