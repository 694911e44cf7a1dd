// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// Order entry and the options window driven through their real widgets.
#include "core/db/query.h"
#include "order_test_support.h"
#include "orders/ekle_frm.h"
#include "orders/oz_ekle_frm.h"
#include "orders/tile_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolBox>
#include <QTreeWidget>
#include <QtTest>

using namespace jux;
using jux::test::OrderFixture;

namespace {

// Window shows the order window with its options window on the fixture's session. It counts calls
// to the send and sayfa hooks, and waits until the window is exposed so mouse and key events reach
// the real widgets.
struct Window
{
    OrderFixture t;
    Tekle_frm w;
    Toz_ekle_frm options;
    // The exit tests compare these counts: sends for the send hook, maps for the sayfa hook.
    int sends = 0;
    int maps = 0;

    Window()
    {
        w.setSession(&t.f.s);
        options.setSession(&t.f.s);
        w.setOptionsWindow(&options);
        w.hooks().send = [this] { ++sends; };
        w.hooks().sayfa = [this] { ++maps; };
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }

    void click(QWidget *b)
    {
        // A missing widget fails here instead of handing a null pointer to QTest.
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    void click(const char *name) { click(w.findChild<QPushButton *>(QString::fromLatin1(name))); }

    TileButton *tile(TileList *list, const QString &text)
    {
        for (TileButton *b : list->visibleTiles()) {
            // Only the first line of a tile's text is compared, because product tiles carry the
            // price on a second line, as in "Köfte\n230". Only visible tiles are searched; with no
            // match the result is null.
            if (b->text().section(u'\n', 0, 0) == text)
                return b;
        }
        return nullptr;
    }

    // It counts Q_master_detay rows, the order lines written so far.
    qint64 lines() { return t.count(QStringLiteral("Q_master_detay")); }
};

} // namespace

class TestEkleFrm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void componentsCarryTheirNames();
    void pickGroupTapProductTypeQuantity();
    void keypadOnThePanel();
    void keyboardOnTheQuantity();
    void quickCodeInTheCodeField();
    void tickedExtraGoesWithTheLine();
    void takeBackByDoubleClick();
    void exitGonder();
    void exitKaydet();
    void escapeIsNoExit();
    void optionsWindowTamam();
    void optionsWindowIkramRefused();
};

void TestEkleFrm::initTestCase()
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
}

void TestEkleFrm::componentsCarryTheirNames()
{
    Window x;
    for (const char *name : {"edt_grup", "edt_urun", "fiy", "pnlSonuc", "h_kod", "h_adet", "tarih", "b15t", "b15d",
                             "b15", "az", "tektek", "teraziaktf", "AdvSmoothTileList2", "AdvSmoothTileList1",
                             "AdvNavBar1", "cxGrid1", "btnNokta", "btnBtnEkle", "btn3", "btn1", "btnGonder",
                             "btnKaydet", "btnBeklet", "btnZayi"})
        QVERIFY2(x.w.findChild<QWidget *>(QString::fromLatin1(name)), name);
    // The title shows table 1, an empty table name and waiter Garson 1, all taken from the
    // fixture's session.
    QCOMPARE(x.w.objectName(), QStringLiteral("ekle_frm"));
    QCOMPARE(x.w.windowTitle(), QStringLiteral("Ürün Ekle Masa No:..1 Masa Adı:..  Garson:..Garson 1"));
    QCOMPARE(x.w.btnGonder->text(), QStringLiteral("Gönder"));
    QCOMPARE(x.w.btn1->text(), QStringLiteral("Marş"));
    QCOMPARE(x.w.AdvNavBar1->itemText(0), QStringLiteral("Son Eklenenler"));
    QCOMPARE(x.w.AdvNavBar1->itemText(1), QStringLiteral("Ürün Extra"));
    // The Izgaralar group used below must be one of these three visible group tiles.
    QCOMPARE(x.w.AdvSmoothTileList2->visibleTiles().size(), 3);
    QCOMPARE(x.w.AdvSmoothTileList2->columns(), 3);
    QVERIFY(x.w.b15t->isChecked());
    // Tiles are for fingers: 40 pixels at least, and the window still fits
    // a 1024x768 screen.
    QVERIFY(x.w.AdvSmoothTileList2->visibleTiles().first()->height() >= 40);
    for (const char *name : {"mmo1", "pnldeger", "edttop", "salonliste", "altreceteADI", "btnTemizle", "btnIkram",
                             "btnTamam"})
        QVERIFY2(x.options.findChild<QWidget *>(QString::fromLatin1(name)), name);
    QCOMPARE(x.options.windowTitle(), QStringLiteral("Ürün Özellikleri"));
}

void TestEkleFrm::pickGroupTapProductTypeQuantity()
{
    Window x;
    x.click(x.tile(x.w.AdvSmoothTileList2, QStringLiteral("Izgaralar")));
    QCOMPARE(x.w.edt_grup->text(), QStringLiteral("Izgaralar"));
    // Picking a group fills the product list, laid out in four columns, unlike the three for
    // groups.
    QCOMPARE(x.w.AdvSmoothTileList1->visibleTiles().size(), 2);
    QCOMPARE(x.w.AdvSmoothTileList1->columns(), 4);
    TileButton *kofte = x.tile(x.w.AdvSmoothTileList1, QStringLiteral("Köfte"));
    QVERIFY(kofte);
    QCOMPARE(kofte->text(), QStringLiteral("Köfte\n230"));
    x.click(kofte);
    QCOMPARE(x.w.edt_urun->text(), QStringLiteral("Köfte"));
    QCOMPARE(x.w.fiy->text(), QStringLiteral("230"));
    // Köfte costs 230 and btnIki sets the quantity to 2. With b15d chosen the name gains " D" and
    // the total is 920 = 2 x 460, so the D choice doubles the unit price.
    x.click("btnIki");
    x.click(x.w.b15d);
    x.click("btnBtnEkle");
    QCOMPARE(x.lines(), qint64(1));
    QCOMPARE(x.t.text(QStringLiteral("SELECT ReceteAdi FROM Q_master_detay")), QStringLiteral("Köfte D"));
    QCOMPARE(x.t.num(QStringLiteral("SELECT total FROM Q_master_detay")), 920.0);
    // After the add, the quantity, the product field and the portion choice are all back at their
    // starting values.
    QCOMPARE(x.w.pnlSonuc->text(), QStringLiteral("0"));
    QCOMPARE(x.w.edt_urun->text(), QString());
    QVERIFY(x.w.b15t->isChecked());
    QCOMPARE(x.w.cxGrid1->rowCount(), 1);
    QCOMPARE(x.w.cxGrid1->item(0, 0)->text(), QStringLiteral("Köfte D"));
    QCOMPARE(x.w.cxGrid1->item(0, 2)->text(), QStringLiteral("2"));
    QCOMPARE(x.w.cxGrid1->item(0, 3)->text(), QStringLiteral("920"));
    QCOMPARE(x.w.AdvNavBar1->currentIndex(), 0);
    // The code field keeps the keyboard for the scanner.
    QCOMPARE(QApplication::focusWidget(), x.w.h_kod);

    // A double tap adds one at once.
    QTest::mouseDClick(x.tile(x.w.AdvSmoothTileList1, QStringLiteral("Adana Kebap")), Qt::LeftButton);
    QCOMPARE(x.lines(), qint64(2));
    QCOMPARE(x.t.num(QStringLiteral("SELECT adet FROM Q_master_detay ORDER BY QD_ID DESC")), 1.0);
}

void TestEkleFrm::keypadOnThePanel()
{
    Window x;
    for (const char *k : {"btnSifir", "btnSifir", "btnNokta", "btnBes"})
        x.click(k);
    // The second leading zero does not pile up: 0, 0, point and 5 give "0.5". A tap on the panel
    // resets it to 0.
    QCOMPARE(x.w.pnlSonuc->text(), QStringLiteral("0.5"));
    x.click(x.w.pnlSonuc);
    QCOMPARE(x.w.pnlSonuc->text(), QStringLiteral("0"));
    // The language file may caption the point key ",": it stays the point key.
    x.w.btnNokta->setText(QStringLiteral(","));
    for (const char *k : {"btnBir", "btnNokta", "btnNokta", "btnIki", "btnUc", "btnDort", "btnBes"})
        x.click(k);
    // The expected "1,234" shows the key types its caption as the separator, accepts only one
    // separator, and does not append the final 5.
    QCOMPARE(x.w.pnlSonuc->text(), QStringLiteral("1,234"));
}

// A click on the quantity hands it the keyboard: digits and the point type
// as the keys, Backspace takes back, a letter is refused with a message and
// changes nothing, Escape sets the quantity back to 0 and returns to the
// code field, and Enter adds the line as "Ekle" does.
void TestEkleFrm::keyboardOnTheQuantity()
{
    Window x;
    x.click(x.tile(x.w.AdvSmoothTileList2, QStringLiteral("Izgaralar")));
    x.click(x.tile(x.w.AdvSmoothTileList1, QStringLiteral("Köfte")));
    x.click(x.w.pnlSonuc);
    QCOMPARE(QApplication::focusWidget(), x.w.pnlSonuc);
    QTest::keyClicks(x.w.pnlSonuc, QStringLiteral("12"));
    // The keypad comma types the point the panel uses, so "12", comma and "5" show "12.5".
    QTest::keyClick(x.w.pnlSonuc, Qt::Key_Comma, Qt::KeypadModifier);
    QTest::keyClicks(x.w.pnlSonuc, QStringLiteral("5"));
    QCOMPARE(x.w.pnlSonuc->text(), QStringLiteral("12.5"));
    QTest::keyClick(x.w.pnlSonuc, Qt::Key_Backspace);
    // The two Backspaces remove the 5 and then the point.
    QTest::keyClick(x.w.pnlSonuc, Qt::Key_Backspace);
    QCOMPARE(x.w.pnlSonuc->text(), QStringLiteral("12"));
    QTest::keyClicks(x.w.pnlSonuc, QStringLiteral("N"));
    // The message quotes the text the letter would have made, "12N", while the panel keeps "12".
    QCOMPARE(x.t.f.prompts.messages, QStringList{QStringLiteral("Girilen Değer Sayı Değil: 12N")});
    QCOMPARE(x.w.pnlSonuc->text(), QStringLiteral("12"));
    QCOMPARE(x.lines(), qint64(0));

    // Escape here resets the quantity and does not close the window.
    QTest::keyClick(x.w.pnlSonuc, Qt::Key_Escape);
    QVERIFY(x.w.isVisible());
    QCOMPARE(x.w.pnlSonuc->text(), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), x.w.h_kod);

    x.click(x.w.pnlSonuc);
    QTest::keyClicks(x.w.pnlSonuc, QStringLiteral("3"));
    // Return adds the line with the typed quantity 3, as Ekle would, then resets the panel.
    QTest::keyClick(x.w.pnlSonuc, Qt::Key_Return);
    QCOMPARE(x.lines(), qint64(1));
    QCOMPARE(x.t.num(QStringLiteral("SELECT adet FROM Q_master_detay")), 3.0);
    QCOMPARE(x.w.pnlSonuc->text(), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), x.w.h_kod);
}

void TestEkleFrm::quickCodeInTheCodeField()
{
    Window x;
    x.w.h_kod->setFocus();
    QTest::keyClicks(x.w.h_kod, QStringLiteral("2"));
    QCOMPARE(x.w.h_kod->text(), QStringLiteral("2"));
    QCOMPARE(x.lines(), qint64(0));
    // Typing alone writes nothing; Return looks up code 2, which adds Ayran, and then clears the
    // field.
    QTest::keyClick(x.w.h_kod, Qt::Key_Return);
    QCOMPARE(x.lines(), qint64(1));
    QCOMPARE(x.t.text(QStringLiteral("SELECT ReceteAdi FROM Q_master_detay")), QStringLiteral("Ayran"));
    QCOMPARE(x.w.h_kod->text(), QString());
    QCOMPARE(x.w.cxGrid1->rowCount(), 1);
    // A code that finds nothing stays for correcting.
    QTest::keyClicks(x.w.h_kod, QStringLiteral("X9"));
    // Enter behaves as Return does, and an unknown code stays in the field.
    QTest::keyClick(x.w.h_kod, Qt::Key_Enter);
    QCOMPARE(x.w.h_kod->text(), QStringLiteral("X9"));
    QCOMPARE(x.lines(), qint64(1));
    // "Barkod" clears it.
    QTest::mouseClick(x.w.lblBarkod, Qt::LeftButton);
    QCOMPARE(x.w.h_kod->text(), QString());
}

void TestEkleFrm::tickedExtraGoesWithTheLine()
{
    Window x;
    // Adana Kebap's code is I001, so this row gives it a 40 extra.
    x.t.exec(QStringLiteral("INSERT INTO Q_ITEMS_DETAYX (receno, DETAY, FIYAT, KODU) VALUES ('I001', 'Ekstra Et', 40, 'H002')"));
    x.click(x.tile(x.w.AdvSmoothTileList2, QStringLiteral("Izgaralar")));
    x.click(x.tile(x.w.AdvSmoothTileList1, QStringLiteral("Adana Kebap")));
    // Picking a product that has extras switches the nav bar to the "Ürün Extra" page and lists
    // them.
    QCOMPARE(x.w.AdvNavBar1->currentIndex(), 1);
    QCOMPARE(x.w.cxGrid2->rowCount(), 1);
    QCOMPARE(x.w.cxGrid2->item(0, 0)->text(), QStringLiteral("Ekstra Et"));
    x.w.cxGrid2->item(0, 2)->setCheckState(Qt::Checked);
    x.click("btnBtnEkle");
    QCOMPARE(x.lines(), qint64(2));
    // Two lines are written, and the kebap's unit price is 300: its 260 plus the ticked extra's
    // 40. The extras grid is emptied afterwards.
    QCOMPARE(x.t.num(QStringLiteral("SELECT bfiyat FROM Q_master_detay WHERE ReceteKodu = 'I001'")), 300.0);
    QCOMPARE(x.w.cxGrid2->rowCount(), 0);
}

void TestEkleFrm::takeBackByDoubleClick()
{
    Window x;
    // Code 1 adds one line that the double tap below then removes.
    QTest::keyClicks(x.w.h_kod, QStringLiteral("1"));
    QTest::keyClick(x.w.h_kod, Qt::Key_Return);
    QCOMPARE(x.w.cxGrid1->rowCount(), 1);
    const QRect cell = x.w.cxGrid1->visualItemRect(x.w.cxGrid1->item(0, 0));
    // A double tap is a tap followed by the second one.
    QTest::mouseClick(x.w.cxGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(x.w.cxGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    // The double tap removes the line from the database as well as from the grid.
    QCOMPARE(x.lines(), qint64(0));
    QCOMPARE(x.w.cxGrid1->rowCount(), 0);
}

void TestEkleFrm::exitGonder()
{
    Window x;
    QTest::keyClicks(x.w.h_kod, QStringLiteral("2"));
    QTest::keyClick(x.w.h_kod, Qt::Key_Return);
    x.click("btnGonder");
    // Gönder calls both hooks once, closes the window as accepted and clears aktif_garson.
    QCOMPARE(x.sends, 1);
    QCOMPARE(x.maps, 1);
    QVERIFY(!x.w.isVisible());
    QCOMPARE(x.w.result(), int(QDialog::Accepted));
    QCOMPARE(x.t.f.s.ctx.aktif_garson, QString());
    // The kitchen send is someone else's: the queue is still there for it.
    QCOMPARE(x.t.count(QStringLiteral("Q_master_delete")), qint64(1));
}

void TestEkleFrm::exitKaydet()
{
    Window x;
    QTest::keyClicks(x.w.h_kod, QStringLiteral("2"));
    QTest::keyClick(x.w.h_kod, Qt::Key_Return);
    x.click("btnKaydet");
    // Kaydet calls sayfa but not send, leaves no Q_master_delete row and marks the line with yaz
    // 1.
    QCOMPARE(x.sends, 0);
    QCOMPARE(x.maps, 1);
    QVERIFY(!x.w.isVisible());
    QCOMPARE(x.t.count(QStringLiteral("Q_master_delete")), qint64(0));
    QCOMPARE(x.t.num(QStringLiteral("SELECT yaz FROM Q_master_detay")), 1.0);

    // Shown again for the same table, it starts afresh and lists nothing queued.
    x.t.f.s.ctx.aktif_garson = QStringLiteral("Garson 1");
    x.w.show();
    // The saved line stays in the database, but the shown-again window lists no rows and its
    // quantity is 0.
    QCOMPARE(x.w.cxGrid1->rowCount(), 0);
    QCOMPARE(x.w.pnlSonuc->text(), QStringLiteral("0"));
}

void TestEkleFrm::escapeIsNoExit()
{
    Window x;
    QTest::keyClick(&x.w, Qt::Key_Escape);
    QVERIFY(x.w.isVisible());
    // Escape neither hides the window nor calls sayfa.
    QCOMPARE(x.maps, 0);
}

void TestEkleFrm::optionsWindowTamam()
{
    Window x;
    // Sos is an option shared by the Izgaralar group at 2.5; Buz is the kebap's own option at 0.
    // Ayran (D001) joins the group for the department check below.
    x.t.exec(QStringLiteral("INSERT INTO Q_ITEMS_ORTAK (OZELLIK, FIYAT, ADI) VALUES ('Sos', 2.5, 'Izgaralar')"));
    x.t.exec(QStringLiteral("INSERT INTO Q_ITEMS_DETAYX (receno, DETAY, FIYAT) VALUES ('I001', 'Buz', 0)"));
    x.t.exec(QStringLiteral("INSERT INTO Q_Items_D_Urun (KODU, ADI, GRUP) VALUES ('D001', 'Ayran', 'Izgaralar')"));
    x.click(x.tile(x.w.AdvSmoothTileList2, QStringLiteral("Izgaralar")));
    x.click(x.tile(x.w.AdvSmoothTileList1, QStringLiteral("Adana Kebap")));

    bool guardFired = false;
    // The zero timer fires inside the options dialog's modal loop, opened by btn3 below. The
    // checks run against the open dialog, and Tamam closes it.
    QTimer::singleShot(0, &x.options, [&] {
        QCOMPARE(QApplication::activeModalWidget(), &x.options);
        QCOMPARE(x.options.salonliste->topLevelItemCount(), 2);
        QCOMPARE(x.options.salonliste->topLevelItem(0)->text(0), QStringLiteral("Sos"));
        QCOMPARE(x.options.altreceteADI->count(), 1);
        QCOMPARE(x.options.altreceteADI->placeholderText(), QStringLiteral("Menu Secim"));
        x.options.mmo1->setPlainText(QStringLiteral("az pismis"));
        x.options.salonliste->topLevelItem(0)->setSelected(true); // selecting ticks
        x.options.salonliste->topLevelItem(1)->setCheckState(0, Qt::Checked);
        x.options.altreceteADI->setCurrentIndex(0);
        QTest::mouseClick(x.options.btnTamam, Qt::LeftButton);
    });
    // If the dialog is still open after five seconds it is rejected, so a dialog that never closes
    // fails the test instead of blocking it.
    QTimer::singleShot(5000, &x.options, [&] {
        if (x.options.isVisible()) {
            guardFired = true;
            x.options.done(QDialog::Rejected);
        }
    });
    x.click("btn3"); // "Extra": options, then the add
    QVERIFY(!guardFired);
    QCOMPARE(x.lines(), qint64(2));
    // The note comes first, then the ticked options in list order: "az pismis Sos Buz".
    QCOMPARE(x.t.text(QStringLiteral("SELECT ozellik FROM Q_master_detay WHERE ReceteKodu = 'I001'")),
             QStringLiteral("az pismis Sos Buz"));
    // 262.5 is the kebap's 260 plus Sos 2.5 plus Buz 0.
    QCOMPARE(x.t.num(QStringLiteral("SELECT bfiyat FROM Q_master_detay WHERE ReceteKodu = 'I001'")), 262.5);
    QCOMPARE(x.t.text(QStringLiteral("SELECT department FROM Q_master_detay WHERE ReceteKodu = 'D001'")),
             QStringLiteral("BAR"));
}

void TestEkleFrm::optionsWindowIkramRefused()
{
    Window x;
    // The queued "0" is the answer to the password prompt that İkram raises.
    x.t.f.prompts.passwordAnswers.enqueue(QStringLiteral("0"));
    OptionsState state;
    bool stayedOpen = false;
    // run() is called directly, so this timer fires inside the options dialog's own loop. Temizle
    // is tapped before the dialog is closed.
    QTimer::singleShot(0, &x.options, [&] {
        QTest::mouseClick(x.options.btnIkram, Qt::LeftButton);
        stayedOpen = x.options.isVisible();
        QTest::mouseClick(x.options.btnTemizle, Qt::LeftButton);
        x.options.done(QDialog::Rejected); // the close box
    });
    x.options.run({jux::test::kHall, QStringLiteral("1"), QStringLiteral("Izgaralar"), QStringLiteral("Adana Kebap"),
                   QStringLiteral("260"), QStringLiteral("1"), QStringLiteral("I001")},
                  state);
    QVERIFY(stayedOpen);
    // İkram asks for the password with code 1111. The refused answer leaves the window open and
    // ikram off, Temizle leaves pnldeger at "0", and no Q_bugs row is written.
    QCOMPARE(x.t.f.prompts.passwordCodes, QList<int>{1111});
    QVERIFY(!state.ikram);
    QCOMPARE(state.pnldeger, QStringLiteral("0"));
    QCOMPARE(x.t.count(QStringLiteral("Q_bugs")), qint64(0));
}

QTEST_MAIN(TestEkleFrm)
#include "tst_ekle_frm.moc"
