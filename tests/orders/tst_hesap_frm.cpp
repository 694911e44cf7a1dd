// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The payment dialog through its real widgets on a 1024x768 touch screen:
// an amount split over two types with change, a refusal that keeps the
// dialog open, leaving without paying, a complimentary close, the room
// charge, the exchange page, a Genius3 link that is down at the showing,
// and the invoice not offered yet.
#include "core/db/query.h"
#include "orders/hesap_frm.h"
#include "support/billed_table.h"
#include "support/kiosk_screen.h"
#include "support/window_checks.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {


// The billed table 1 (370) and the payment dialog over nothing, as the
// main screen opens it.
struct Dialog : BilledTable
{
    Dialog() { hesap.setSession(&f.s); }

    using BilledTable::run;

    // Shows the dialog and runs `script` in it; a dialog still open five
    // seconds later is closed, failing the test.
    bool run(const std::function<void()> &script)
    {
        QTimer::singleShot(0, &hesap, [this, script] {
            script();
            if (hesap.isVisible() && QTest::currentTestFailed())
                hesap.done(QDialog::Rejected);
        });
        QTimer::singleShot(5000, &hesap, [this] {
            if (hesap.isVisible()) {
                guardFired = true;
                hesap.done(QDialog::Rejected);
            }
        });
        const bool closed = hesap.run(amount);
        return closed && !guardFired;
    }

    void click(const char *name)
    {
        auto *b = hesap.findChild<QPushButton *>(QString::fromLatin1(name));
        QVERIFY2(b && b->isVisible(), name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void keys(const QStringList &captions)
    {
        for (const QString &c : captions)
            click((c == QLatin1String(".") ? QByteArray("tusNokta") : ("tus" + c).toLatin1()).constData());
    }
    void row(int r)
    {
        QTableWidget *grid = hesap.dbgrd1;
        const QRect cell = grid->visualItemRect(grid->item(r, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    Thesap_frm hesap;
    bool guardFired = false;
};

} // namespace

class TestHesapFrm : public QObject
{
    Q_OBJECT

private slots:
    void splitOverTwoTypesWithChange();
    void keypadTypesIntoTheHighlightedRow();
    void refusedStaysOpen();
    void leftWithKapat();
    void hostileAmountsAreRefused_data();
    void hostileAmountsAreRefused();
    void invoiceOpensOverTheDialog();
    void roomCharge();
    void exchangePage();
    void geniusLinkDown();
    void complimentaryClose();
};

void TestHesapFrm::splitOverTwoTypesWithChange()
{
    Dialog d;
    QStringList problems;
    QString p1;
    QStringList amounts;
    const bool closed = d.run([&] {
        Thesap_frm &h = d.hesap;
        problems = touchProblems(&h);
        QCOMPARE(h.windowTitle(), QStringLiteral("Hesap Ödeme"));
        QCOMPARE(h.tutar_ed->text(), QStringLiteral("370,00"));
        QCOMPARE(h.dbgrd1->rowCount(), 3);
        QCOMPARE(h.dbgrd1->columnWidth(0), 200);
        QCOMPARE(h.bak->text(), QStringLiteral("1"));
        d.row(0);
        d.keys({"2", "00"});
        d.row(1);
        d.click("btnKalan");
        QCOMPARE(h.nakit_ed->text(), QStringLiteral("170"));
        QTest::mouseClick(h.puzeri, Qt::LeftButton);
        QCOMPARE(h.bak->text(), QStringLiteral("3"));
        d.keys({"5", "00"});
        p1 = h.p1->text();
        for (int r = 0; r < 3; ++r)
            amounts << h.dbgrd1->item(r, 1)->text();
        d.click("btn1");
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    QVERIFY(closed);
    // The banknote pays the cash row of the split, not the whole bill.
    QCOMPARE(p1, QStringLiteral("300,00"));
    QCOMPARE(amounts, (QStringList{"200,00", "170,00", "0,00"}));
    QVERIFY(d.f.prompts.told().isEmpty());
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 2);
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE coalesce(StokAdi, '') = '' "
                                    "AND onay = 1")), 2);
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '1' AND waiter = ''")), 1);
    QVERIFY(!d.hesap.isVisible());
}

// At opening the first payment type's row is highlighted and the keypad
// types into it: the cashier types the amount and takes it without
// touching the row first.
void TestHesapFrm::keypadTypesIntoTheHighlightedRow()
{
    Dialog d;
    QList<int> highlighted;
    QStringList amounts;
    QString bak;
    const bool closed = d.run([&] {
        Thesap_frm &h = d.hesap;
        for (const QModelIndex &i : h.dbgrd1->selectionModel()->selectedRows())
            highlighted << i.row();
        bak = h.bak->text();
        d.keys({"3", "7", "0"});
        for (int r = 0; r < 3; ++r)
            amounts << h.dbgrd1->item(r, 1)->text();
        d.click("btn1");
    });
    QCOMPARE(highlighted, QList<int>{0});
    QCOMPARE(bak, QStringLiteral("1"));
    QCOMPARE(amounts, (QStringList{"370,00", "0,00", "0,00"}));
    QVERIFY(closed);
    QVERIFY(d.f.prompts.told().isEmpty());
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE Q_odemetipi = 'NAKIT' "
                                    "AND Alacak = 370")), 1);
}

// Amounts that do not add up: told, the dialog stays with its amounts;
// "Seç Kapat" on the first row then pays the whole bill in it.
void TestHesapFrm::refusedStaysOpen()
{
    Dialog d;
    bool openAfterRefusal = false;
    const bool closed = d.run([&] {
        d.row(1);
        d.keys({"1", "0", "0"});
        d.click("btn1");
        openAfterRefusal = d.hesap.isVisible();
        d.row(1);
        d.row(0);
        d.click("btnSecKapat");
    });
    QVERIFY(openAfterRefusal);
    QVERIFY(closed);
    QCOMPARE(d.f.prompts.told(), QStringList{"Toplamları Kontrol Ediniz"});
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE Q_odemetipi = 'NAKIT' "
                                    "AND Alacak = 370")), 1);
}

// "&Kapat" leaves without paying: the table stays as it was and the
// dialog's rows go.
void TestHesapFrm::leftWithKapat()
{
    Dialog d;
    const bool closed = d.run([&] {
        d.row(0);
        d.keys({"3", "7", "0"});
        d.click("btnKapat");
    });
    QVERIFY(!closed);
    QVERIFY(!d.guardFired);
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_sanal")), 0);
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 3);
}

// A hostile cashier in the amount fields: thirteen digits on the keypad,
// NaN and 1e308 typed into a row's cell. Each is refused with a message and
// reaches no row; the dialog stays usable: it takes the payment, or Escape
// leaves it with nothing written.
void TestHesapFrm::hostileAmountsAreRefused_data()
{
    QTest::addColumn<bool>("pay");
    QTest::newRow("then Seç Kapat") << true;
    QTest::newRow("then Escape") << false;
}

void TestHesapFrm::hostileAmountsAreRefused()
{
    QFETCH(bool, pay);
    Dialog d;
    QStringList amounts;
    const bool closed = d.run([&] {
        Thesap_frm &h = d.hesap;
        d.row(0);
        d.keys({"9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9"});
        for (const QString &typed : {QStringLiteral("NaN"), QStringLiteral("1e308")}) {
            h.dbgrd1->editItem(h.dbgrd1->item(1, 1));
            QLineEdit *editor = nullptr;
            for (QLineEdit *e : h.dbgrd1->viewport()->findChildren<QLineEdit *>())
                if (e->isVisible())
                    editor = e;
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, typed);
            QTest::keyClick(editor, Qt::Key_Return);
            // The view takes the text once the event loop turns.
            QCoreApplication::processEvents();
        }
        QVERIFY(h.isVisible());
        for (int r = 0; r < 3; ++r)
            amounts << h.dbgrd1->item(r, 1)->text();
        if (pay) {
            d.row(0);
            d.click("btnSecKapat");
        } else {
            QTest::keyClick(&h, Qt::Key_Escape);
        }
    });
    QVERIFY(!d.guardFired);
    QCOMPARE(d.f.prompts.messages,
             (QStringList{QStringLiteral("Girilen Değer En Fazla 999.999.999.999,99 Olabilir: 9999999999999"),
                          QStringLiteral("Girilen Değer Sayı Değil: NaN"),
                          QStringLiteral("Girilen Değer Sayı Değil: 1e308")}));
    QCOMPARE(amounts, (QStringList{"999.999.999.999,00", "0,00", "0,00"}));
    QCOMPARE(closed, pay);
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), pay ? 1 : 0);
    if (pay)
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE Alacak = 370")), 1);
    else
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 3);
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_sanal")), 0);
}

// "&Fatura" opens the invoice window over the dialog, which stays open
// after it; nothing is written.
void TestHesapFrm::invoiceOpensOverTheDialog()
{
    Dialog d;
    bool openWhileInvoicing = false;
    d.f.prompts.onInvoice = [&] { openWhileInvoicing = d.hesap.isVisible(); };
    bool stillOpen = false;
    d.run([&] {
        d.click("btnFatura");
        stillOpen = d.hesap.isVisible();
        d.click("btnKapat");
    });
    QCOMPARE(d.f.prompts.invoices, 1);
    QVERIFY(openWhileInvoicing);
    QVERIFY(stillOpen);
    QVERIFY(d.f.prompts.told().isEmpty());
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total")), 0);
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 3);
}

// "Oda Kredi" shows in a hotel hall only; there it puts a room guest's
// table on the room and the dialog ends.
void TestHesapFrm::roomCharge()
{
    Dialog d;
    bool shownOutsideHotel = true;
    d.run([&] {
        shownOutsideHotel = d.hesap.btn7->isVisible();
        d.click("btnKapat");
    });
    QVERIFY(!shownOutsideHotel);

    setHallValue(d.db(), QStringLiteral("otel"), 1);
    d.run(QStringLiteral("INSERT INTO folioex (auto_folex, rezno, odano, musteriadi) VALUES (1, 24101, '101', 'John Smith')"));
    d.run(QStringLiteral("UPDATE Q_master_table SET HESADI = '101' WHERE Masa = '1'"));
    masa_yenile(d.f.s);
    d.f.prompts.taskAnswers << 6;
    const bool closed = d.run([&] { d.click("btn7"); });
    QVERIFY(closed);
    QCOMPARE(d.f.prompts.told(), QStringList{QStringLiteral("Odayı Krediye Atmak istiyor musunuz ?")});
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM folioextra WHERE odano = '101' AND borc = 370")), 1);
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE islem = 'KREDI' AND cari = '101'")), 1);
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_sanal")), 0);
}

// The page "Döviz Bozdurma": the currency chosen brings the day's rate,
// the page's keys type the quantity, "Kaydet" records the exchange and
// empties the page; the dialog stays on the table's payment.
void TestHesapFrm::exchangePage()
{
    Dialog d;
    d.run(QStringLiteral("INSERT INTO kurtanim (ad, kisa) VALUES ('Amerikan Doları', 'USD'), ('Euro', 'EUR')"));
    d.run(QStringLiteral("INSERT INTO kur (kurdate, kisa, ad, tlsat, tlal) VALUES ('2026-12-12 09:00:00', 'USD', 'USD', 30.5, 30)"));
    QStringList problems;
    QStringList shown;
    QStringList after;
    bool stillOpen = false;
    d.run([&] {
        Thesap_frm &h = d.hesap;
        h.sayfalar->setCurrentIndex(1);
        problems = touchProblems(h.sayfalar->currentWidget());
        QCOMPARE(h.dvz->count(), 2);
        QCOMPARE(h.dvz->currentIndex(), -1);
        d.click("AdvGlassButton1");
        // Down twice on the closed list: EUR, then USD.
        QTest::keyClick(h.dvz, Qt::Key_Down);
        QTest::keyClick(h.dvz, Qt::Key_Down);
        for (const char *key : {"dvzTus2", "dvzTus00"})
            d.click(key);
        shown << h.dvz->currentText() << h.fiy->text() << h.mik->text() << h.topla->text();
        d.click("AdvGlassButton1");
        after << h.dvz->currentText() << h.fiy->text() << h.mik->text() << h.topla->text();
        stillOpen = h.isVisible();
        d.click("btnKapat");
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    QVERIFY(stillOpen);
    QCOMPARE(d.f.prompts.told(), QStringList{QStringLiteral("Döviz Tipi Boş Olamaz")});
    QCOMPARE(shown, (QStringList{"USD", "30,5", "200", "6100"}));
    QCOMPARE(after, QStringList(4, QString()));
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM exchanget WHERE kisa = 'USD' AND miktar = 200 "
                                    "AND toplam = 6100")), 1);
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 2);
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 3);
}

// A terminal linked to Genius3 whose link fails is told so at the showing
// and offers no payment row: nothing can be paid in that showing.
void TestHesapFrm::geniusLinkDown()
{
    Dialog d;
    d.run(QStringLiteral("UPDATE Q_admin_c SET ibmaktar = 1"));
    d.run(QStringLiteral("INSERT INTO Q_IBM_ENT (FK_IP_NUM) VALUES ('nowhere/genius3.db')"));
    int rows = -1;
    QString bak;
    d.run([&] {
        rows = d.hesap.dbgrd1->rowCount();
        // No row is offered, so the keypad types nowhere.
        d.keys({"5"});
        bak = d.hesap.bak->text();
        d.click("btnKapat");
    });
    QCOMPARE(rows, 0);
    QCOMPARE(bak, QStringLiteral("5"));
    QCOMPARE(d.f.prompts.told(), QStringList{QStringLiteral("IBM Sunucu Baglantı Hatası")});
}

// "Ikram" closes the bill as complimentary: the dialog ends and the
// amounts typed do not count.
void TestHesapFrm::complimentaryClose()
{
    Dialog d;
    d.f.prompts.reasonAnswers << QStringLiteral("doğum günü");
    const bool closed = d.run([&] {
        d.row(0);
        d.keys({"5", "0"});
        d.click("btn_ikram");
    });
    QVERIFY(closed);
    QCOMPARE(d.f.prompts.reasonDialogs, 1);
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE islem = 'IKRAM' AND tutar = 0")), 1);
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_sanal")), 0);
}

JUX_KIOSK_TEST_MAIN(TestHesapFrm)

#include "tst_hesap_frm.moc"
