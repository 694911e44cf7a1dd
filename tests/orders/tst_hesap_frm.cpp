// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The payment dialog through its real widgets on a 1024x768 touch screen:
// an amount split over two types with change, a refusal that keeps the
// dialog open, leaving without paying, a complimentary close, and the
// functions not offered yet.
#include "core/db/query.h"
#include "orders/hesap_frm.h"
#include "support/billed_table.h"
#include "support/kiosk_screen.h"
#include "support/window_checks.h"

#include <QApplication>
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

const QString kNotAvailable = QStringLiteral("Bu işlem henüz kullanılamıyor  !");

// The billed table 1 (370) and the payment dialog over nothing, as the
// main screen opens it.
struct Dialog : BilledTable
{
    Dialog() { hesap.setSession(&f.s); }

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
    void refusedStaysOpen();
    void leftWithKapat();
    void hostileAmountsAreRefused_data();
    void hostileAmountsAreRefused();
    void functionsNotOfferedYet();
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
        QCOMPARE(h.bak->text(), QStringLiteral("5"));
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

// Room credit (shown in a hotel hall), the invoice and the currency
// exchange stay where they belong and say that they are not offered yet;
// nothing is written.
void TestHesapFrm::functionsNotOfferedYet()
{
    Dialog d;
    setHallValue(d.db(), QStringLiteral("otel"), 1);
    bool stillOpen = false;
    d.run([&] {
        for (const char *name : {"btn7", "btnFatura"})
            d.click(name);
        d.hesap.sayfalar->setCurrentIndex(1);
        d.click("AdvGlassButton1");
        stillOpen = d.hesap.isVisible();
        d.click("btnKapat");
    });
    QVERIFY(stillOpen);
    QCOMPARE(d.f.prompts.told(), QStringList(3, kNotAvailable));
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total")), 0);
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 3);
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
