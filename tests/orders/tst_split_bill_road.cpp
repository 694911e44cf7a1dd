// JUX_DB_TEST: the demo data set on both engines, through the real windows.
// A waiter's order on table 3 of SALON. With the demo's fiscal register
// configured "Hesap Bölme" refuses; without it the cashier picks the table
// on the map, presses "Hesap Bölme" and settles the grill by card in the
// split-bill window: its receipt prints on the hall's bill printer and the
// main screen shows the table with the rest. A second opening settles the
// rest, and the map shows the table free.
#include "core/db/query.h"
#include "orders/hesapbol_frm.h"
#include "orders/tile_list.h"
#include "support/demo_restaurant.h"
#include "support/printout.h"
#include "support/when_modal.h"

#include <QLabel>
#include <QTableWidget>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// Takes the lines of the window named in `names`, settles them in
// `odemetipi` and closes the window.
void settleInWindow(QWidget *w, const QStringList &names, const QString &odemetipi, QStringList *linesShown)
{
    auto *window = static_cast<Thesapbol_frm *>(w);
    QTableWidget *lines = window->dbgrdMasa;
    for (int r = 0; r < lines->rowCount(); ++r)
        *linesShown << lines->item(r, 0)->text();
    for (const QString &name : names) {
        for (int r = 0; r < lines->rowCount(); ++r) {
            if (lines->item(r, 0)->text() == name) {
                lines->selectRow(r);
                QTest::mouseClick(window->btnAktar, Qt::LeftButton);
            }
        }
    }
    for (TileButton *card : window->oku->visibleTiles()) {
        if (card->text() == odemetipi)
            QTest::mouseClick(card, Qt::LeftButton);
    }
    QTest::mouseClick(window->btnHesapAl, Qt::LeftButton);
    QTest::mouseClick(window->btnKapat, Qt::LeftButton);
}

} // namespace

class TestSplitBillRoad : public QObject
{
    Q_OBJECT

private slots:
    void refusedWhileARegisterIsConfigured();
    void settledInTwoParts();
};

void TestSplitBillRoad::refusedWhileARegisterIsConfigured()
{
    Restaurant r;
    r.pickTable();
    QString told;
    whenModal(QStringLiteral("messageBox"), [&](QWidget *box) {
        told = box->findChild<QLabel *>(QStringLiteral("content"))->text();
        box->close();
    });
    r.click("btnhesapbol");
    r.guard.stop();
    QCOMPARE(told, QStringLiteral("Yazar Kasa Aktifken Kullanılmaz"));
    QVERIFY(!r.forms.hesapbol_frm->isVisible());
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);
}

void TestSplitBillRoad::settledInTwoParts()
{
    Restaurant r;
    Query(r.check, QStringLiteral("DELETE FROM Q_Yazarkasa")).exec();
    r.pickTable();
    QStringList firstShown;
    bool buttonsOff = false;
    whenModal(QStringLiteral("hesapbol_frm"), [&](QWidget *w) {
        buttonsOff = !r.button("btn1")->isEnabled() && !r.button("btncokhizli")->isEnabled()
                     && !r.button("btnHesapKes")->isEnabled();
        settleInWindow(w, {QStringLiteral("Köfte")}, QStringLiteral("KREDI KARTI"), &firstShown);
    });
    r.click("btnhesapbol");
    QCOMPARE(firstShown, (QStringList{"Mercimek Çorbası", "Köfte", "Ayran"}));
    QVERIFY(buttonsOff);
    QVERIFY(!r.forms.hesapbol_frm->isVisible());

    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE ADEGIS = 1 "
                                    "AND Q_odemetipi = 'KREDI KARTI' AND Alacak = 230")), 1);
    const QStringList receipt = printoutLines(r.billPrinter);
    QVERIFY(receipt.contains(QStringLiteral("HESAP BOLME")));
    QVERIFY(receipt.contains(QStringLiteral("Odeme Tipi:...KREDI KARTI")));
    // The panel shows the rest, the map the table still taken.
    QCOMPARE(r.main->masano->text(), kDemoTable);
    QCOMPARE(r.main->grdSatirlar->rowCount(), 2);
    QVERIFY(r.main->grid->map().cells.at(r.cell).occupied);

    // The rest in cash: the soup and the two ayran, the password pad asking
    // how many of them.
    QStringList secondShown;
    whenModal(QStringLiteral("hesapbol_frm"), [&](QWidget *w) {
        whenModal(QStringLiteral("sifresor_frm"), [&](QWidget *pad) { press(pad, {"btnIki", "btnGiris"}); });
        settleInWindow(w, {QStringLiteral("Mercimek Çorbası"), QStringLiteral("Ayran")}, QStringLiteral("NAKIT"),
                       &secondShown);
    });
    r.click("btnhesapbol");
    r.guard.stop();
    QCOMPARE(secondShown, (QStringList{"Mercimek Çorbası", "Ayran"}));
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE ADEGIS = 2 AND Alacak = 110")), 1);
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov WHERE adsno = 2 AND urun = 1")), 2);
    r.checkTableFree();
}

QTEST_MAIN(TestSplitBillRoad)
#include "tst_split_bill_road.moc"
