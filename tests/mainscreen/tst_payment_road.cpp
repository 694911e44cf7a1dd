// JUX_DB_TEST: the demo data set on both engines, through the real windows.
// A waiter's order on table 3 of SALON; on the main screen the cashier
// gives a 10 % discount, prints the bill and opens "Hesap": in the payment
// dialog the bill is split over cash and card, the change for the guest's
// banknotes shows, and "Hesap Al" closes it. The register simulator answers
// both payments, the closing ticket prints, every book holds a row per
// type, the goods carry their share of the discount, and the map shows the
// table free. Or the bill is closed with "Ikram", behind the code and the
// reason that the hall asks for.
#include "core/db/query.h"
#include "support/row_texts.h"
#include "orders/hesap_frm.h"
#include "widgets/touch_keyboard.h"
#include "support/demo_restaurant.h"
#include "support/modal_dialogs.h"
#include "support/printout.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

void clickRow(QTableWidget *grid, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 0)).center());
}

} // namespace

class TestPaymentRoad : public QObject
{
    Q_OBJECT

private slots:
    void discountBillThenSplitPayment();
    void complimentaryWithAReason();
};

void TestPaymentRoad::discountBillThenSplitPayment()
{
    Restaurant r;
    Tanamenu_frm &main = *r.main;
    QTest::mouseClick(main.grid, Qt::LeftButton, {}, main.grid->cellRect(r.cell).center());
    QCOMPARE(main.masano->text(), kDemoTable);

    // "indirim %": the cashier's code, then 10 on the number pad.
    whenModal(QStringLiteral("sifresor_frm"), [&](QWidget *pad) {
        whenModal(QStringLiteral("indt_frm"), [&](QWidget *numbers) { press(numbers, {"btnBir", "btnSifir", "btnGiris"}); });
        press(pad, {"btnBir", "btnBir", "btnBir", "btnBir", "btnGiris"});
    });
    r.click("a34");
    QCOMPARE(main.toplam_ed->text(), QStringLiteral("306,00"));
    r.click("btnFis");
    QVERIFY(r.button("btnHesapKes")->isEnabled());

    QString payable;
    QString change;
    bool dialogShown = false;
    whenModal(QStringLiteral("hesap_frm"), [&](QWidget *w) {
        auto *h = qobject_cast<Thesap_frm *>(w);
        QVERIFY(h);
        dialogShown = true;
        payable = h->tutar_ed->text();
        clickRow(h->dbgrd1, 0);
        press(h, {"tus2", "tus00"});
        clickRow(h->dbgrd1, 1);
        press(h, {"btnKalan"});
        QTest::mouseClick(h->puzeri, Qt::LeftButton);
        press(h, {"tus4", "tus00"});
        change = h->p1->text();
        press(h, {"btn1"});
    });
    r.click("btnHesapKes");
    r.guard.stop();
    QVERIFY(dialogShown);
    QCOMPARE(payable, QStringLiteral("306,00"));
    // 400 tendered for the cash row of 200.
    QCOMPARE(change, QStringLiteral("200,00"));

    // The register printed one receipt with both payments and the discount.
    QCOMPARE(r.clock.answered, 1);
    QCOMPARE(rowsOf(r.check, QStringLiteral("SELECT * FROM Q_Yazarkasa_total WHERE adsno = 1 "
                                            "AND coalesce(StokAdi, '') = '' ORDER BY K_ID"),
                    {"odemetipi", "TUTAR", "BankaIndex", "onay"}),
             (QList<QStringList>{{"odemetipi=PAYMENT_CASH_TL", "TUTAR=200", "BankaIndex=0", "onay=1"},
                                 {"odemetipi=PAYMENT_CARD", "TUTAR=106", "BankaIndex=1", "onay=1"},
                                 {"odemetipi=INDIRIM", "TUTAR=34", "BankaIndex=0", "onay=1"}}));
    QCOMPARE(fileContents(r.billPrinter), expectedPrintout(QStringLiteral("mainscreen/expected/road_payment_ticket.prn")));

    QCOMPARE(rowsOf(r.check, QStringLiteral("SELECT * FROM Q_kasa_detay ORDER BY KAYIT_NO"),
                    {"Q_odemetipi", "Alacak", "HESADI", "ADEGIS"}),
             (QList<QStringList>{{"Q_odemetipi=NAKIT", "Alacak=200", "HESADI=Ayşe Kasiyer", "ADEGIS=1"},
                                 {"Q_odemetipi=KREDI KARTI", "Alacak=106", "HESADI=Ayşe Kasiyer", "ADEGIS=1"}}));
    QCOMPARE(rowsOf(r.check, QStringLiteral("SELECT * FROM Q_Customer_details ORDER BY KAYIT_NO"),
                    {"HESNO", "Q_odemetipi", "Borc", "Alacak", "indirim"}),
             (QList<QStringList>{{"HESNO=SALON", "Q_odemetipi=NAKIT", "Borc=200", "Alacak=0", "indirim=34"},
                                 {"HESNO=SALON", "Q_odemetipi=KREDI KARTI", "Borc=106", "Alacak=0", "indirim=34"}}));
    QCOMPARE(rowsOf(r.check, QStringLiteral("SELECT * FROM Q_bugs WHERE sebep = 'HESAP ODEME' ORDER BY S_ID"), {"deta"}),
             (QList<QStringList>{{"deta=Toplam: NAKIT  200"}, {"deta=Toplam: KREDI KARTI  106"}}));
    QCOMPARE(rowsOf(r.check, QStringLiteral("SELECT * FROM Q_adisyon ORDER BY ADS_NO"), {"islem", "tutar", "cari", "ind"}),
             (QList<QStringList>{{"islem=NAKIT", "tutar=200", "cari=SALON", "ind=0"},
                                 {"islem=KREDI KARTI", "tutar=106", "cari=SALON", "ind=34"}}));
    // 34 of 340 is 10 %: each line books 90 % of its amount.
    QCOMPARE(rowsOf(r.check, QStringLiteral("SELECT * FROM Q_Items_mov WHERE urun = 1 ORDER BY S_ID"),
                    {"StokAdi", "Tutar", "Islem"}),
             (QList<QStringList>{{"StokAdi=Mercimek Çorbası", "Tutar=54", "Islem=Satış"},
                                 {"StokAdi=Köfte", "Tutar=207", "Islem=Satış"},
                                 {"StokAdi=Ayran", "Tutar=45", "Islem=Satış"}}));

    // Free on the map and in the panel.
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay WHERE masa = '3'")), 0);
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_sanal")), 0);
    QVERIFY(main.masano->text().isEmpty());
    QCOMPARE(main.grdSatirlar->rowCount(), 0);
    QVERIFY(!r.button("btnHesapKes")->isEnabled());
    QVERIFY(!main.grid->map().cells.at(r.cell).occupied);
    QCOMPARE(r.picture(), int(MapCell::None));
}

// "Ikram" in the payment dialog: the hall asks for an authorising code,
// the reason is typed on the reason dialog's keyboard; the register gets
// the zero receipt, the closing ticket and footer name the close, the goods
// go out at 0 with the reason, and the table is free.
void TestPaymentRoad::complimentaryWithAReason()
{
    Restaurant r;
    Tanamenu_frm &main = *r.main;
    QTest::mouseClick(main.grid, Qt::LeftButton, {}, main.grid->cellRect(r.cell).center());
    r.click("btnFis");

    bool reasonShown = false;
    whenModal(QStringLiteral("hesap_frm"), [&](QWidget *h) {
        whenModal(QStringLiteral("sifresor_frm"), [&](QWidget *pad) {
            whenModal(QStringLiteral("odenmez_detay_frm"), [&](QWidget *reason) {
                reasonShown = true;
                auto *keyboard = reason->findChild<TouchKeyboard *>(QStringLiteral("klavye"));
                QVERIFY(keyboard);
                for (const QString &k : {"D", "O", "Ğ", "U", "M"})
                    QTest::mouseClick(keyboard->key(k), Qt::LeftButton);
                press(reason, {"btnTamam"});
            });
            press(pad, {"btnBir", "btnBir", "btnBir", "btnBir", "btnGiris"});
        });
        press(h, {"btn_ikram"});
    });
    r.click("btnHesapKes");
    r.guard.stop();
    QVERIFY(reasonShown);

    QCOMPARE(r.clock.answered, 1);
    QCOMPARE(rowsOf(r.check, QStringLiteral("SELECT * FROM Q_Yazarkasa_total WHERE adsno = 1 "
                                            "AND coalesce(StokAdi, '') = ''"),
                    {"odemetipi", "TUTAR", "BankaIndex", "onay"}),
             (QList<QStringList>{{"odemetipi=PAYMENT_IKRAM", "TUTAR=0", "BankaIndex=0", "onay=1"}}));
    QVERIFY(fileContents(r.billPrinter).contains("Odeme Tipi:...IKRAM\r\n"));
    QVERIFY(fileContents(r.db.path(QStringLiteral("fatura.prn"))).contains("Odeme:...IKRAM\r\nKapanis Saati: 20:15:00"));
    QCOMPARE(rowsOf(r.check, QStringLiteral("SELECT * FROM Q_adisyon"), {"islem", "tutar"}),
             (QList<QStringList>{{"islem=IKRAM", "tutar=0"}}));
    QCOMPARE(rowsOf(r.check, QStringLiteral("SELECT * FROM Q_Customer_details"), {"Detay", "Borc", "Alacak"}),
             (QList<QStringList>{{"Detay=IKRAM  DOĞUM", "Borc=0", "Alacak=0"}}));
    QCOMPARE(rowsOf(r.check, QStringLiteral("SELECT * FROM Q_bugs WHERE sebep LIKE 'IKRAM%'"), {"sebep", "username"}),
             (QList<QStringList>{{"sebep=IKRAMSALON", "username=Ayşe Kasiyer"}}));
    QCOMPARE(rowsOf(r.check, QStringLiteral("SELECT * FROM Q_Items_mov WHERE urun = 1 ORDER BY S_ID"), {"Tutar", "ack"}),
             (QList<QStringList>{{"Tutar=0", "ack=IKRAMDOĞUM"},
                                 {"Tutar=0", "ack=IKRAMDOĞUM"},
                                 {"Tutar=0", "ack=IKRAMDOĞUM"}}));
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);
    QVERIFY(main.masano->text().isEmpty());
    QVERIFY(!main.grid->map().cells.at(r.cell).occupied);
}

QTEST_MAIN(TestPaymentRoad)
#include "tst_payment_road.moc"
