// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The invoice window driven through its real widgets offscreen: filled
// from the current table at each showing, the buyer from the customer
// picker, "Ekran" through the report component's seam, "Yazdır" to the
// sheet printer and its refusal; opened by the payment dialog's prompt.
#include "backoffice/reports/fatura_frm.h"
#include "backoffice/reports/invoice_fixture.h"
#include "domain/bill_print.h"
#include "mainscreen/full_bill_fixture.h"
#include "widgets/data_grid.h"
#include "widgets/report_component.h"
#include "support/window_checks.h"
#include "support/windowed_start.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTimeEdit>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// The full table (a customer with a long address, discount, service and
// covers) on the panel, and the window on it.
struct Window
{
    SessionFixture f;
    FullBill t{f};
    Tfatura_frm w;
    std::optional<CustomerAccount> picked;
    QStringList previews;

    Window()
    {
        Query(f.db(), QStringLiteral("UPDATE Q_Customer SET Verda = 'Kadıköy', Verno = '2910045871'")).exec();
        masa_yenile(f.s);
        w.setSession(&f.s);
        w.chosenCustomer = [this] { return picked; };
        w.frxReport1->previewed = [this](QTextDocument &doc) { previews << doc.toPlainText(); };
    }
    ~Window() { w.hide(); }

    QStringList buyerFields() const
    {
        return {w.Txtisim->text(), w.txtAdres->text(), w.txtAdres2->text(), w.txtMusVd->text(), w.txtMusVdNo->text()};
    }
};

} // namespace

class TestFaturaFrm : public QObject
{
    Q_OBJECT

private slots:
    // Each showing fills the window from the table: caption, buyer, date
    // and time, service and cover, subtotal, the VAT groups; what was
    // typed for the last invoice is gone.
    void filledAtEachShowing()
    {
        Window x;
        x.w.show();
        QCOMPARE(x.w.windowTitle(), QStringLiteral("Fatura Masa No:..1 Masa Adı:..Cam Kenarı  Garson:..Şükrü Öztürk"));
        QCOMPARE(x.buyerFields(), (QStringList{"Deniz Turizm Ltd. Şti.", kLongAddress, "", "Kadıköy", "2910045871"}));
        QCOMPARE(x.w.tarih->date(), QDate(2026, 12, 12));
        QCOMPARE(x.w.saat->time(), QTime(21, 30, 45));
        QCOMPARE(x.w.edtservis->text(), QStringLiteral("78,50"));
        QCOMPARE(x.w.edtalt->text(), QStringLiteral("504,65"));
        QVERIFY(!x.w.edtservis->isVisible());
        QVERIFY(!x.w.chk2->isVisible());
        QCOMPARE(x.w.kdvler->rows(), 2);
        QCOMPARE(x.w.kdvler->value(1, QStringLiteral("fatura")).toString(), QStringLiteral("KDV20"));
        QCOMPARE(x.w.kdvler->value(1, QStringLiteral("netfiyat")).toDouble(), 78.75);

        x.w.Txtisim->setText(QStringLiteral("Başka Firma"));
        x.w.edtkart->setText(QStringLiteral("1234"));
        x.w.txtAdres2->setText(QStringLiteral("Moda"));
        x.w.hide();
        // The table changes hands to the walk-in customer meanwhile.
        Query(x.f.db(), QStringLiteral("UPDATE Q_master_table SET HESADI = 'Günlük Müsteri' WHERE Masa = '1'")).exec();
        masa_yenile(x.f.s);
        x.w.show();
        QCOMPARE(x.buyerFields(), (QStringList{"", "", "", "", ""}));
        QVERIFY(x.w.edtkart->text().isEmpty());
    }

    // "Cari  Seç" shows the picker and copies the account it chose; a
    // picker closed without a choice changes nothing.
    void customerFromThePicker()
    {
        Window x;
        x.w.show();
        x.w.Txtisim->setText(QStringLiteral("Elle Yazılan"));
        QTest::mouseClick(x.w.btnCariSec, Qt::LeftButton);
        QCOMPARE(x.f.prompts.customerPickers, 1);
        QCOMPARE(x.w.Txtisim->text(), QStringLiteral("Elle Yazılan"));

        CustomerAccount a;
        a.HESADI = QStringLiteral("Mavi Deniz A.Ş.");
        a.Adres = QStringLiteral("Liman Yolu 4");
        a.Verda = QStringLiteral("Konak");
        a.Verno = QStringLiteral("7700112233");
        x.picked = a;
        QTest::mouseClick(x.w.btnCariSec, Qt::LeftButton);
        QCOMPARE(x.f.prompts.customerPickers, 2);
        QCOMPARE(x.buyerFields(), (QStringList{"Mavi Deniz A.Ş.", "Liman Yolu 4", "", "Konak", "7700112233"}));
    }

    // "Ekran" previews the template with what the fields hold now.
    void ekranPreviewsTheFields()
    {
        Window x;
        x.w.show();
        x.w.Txtisim->setText(QStringLiteral("Mavi Deniz A.Ş."));
        x.w.txtTutar->setText(QStringLiteral("Beşyüzdört TL"));
        x.w.chk1->setChecked(true);
        QTest::mouseClick(x.w.btnEkran, Qt::LeftButton);
        QCOMPARE(x.w.frxReport1->loaded().name, QStringLiteral("invoice"));
        QCOMPARE(x.previews.size(), 1);
        for (const QString &shown : {QStringLiteral("Mavi Deniz A.Ş."), QStringLiteral("Beşyüzdört TL"),
                                     QStringLiteral("Kredi Kartı ile tahsil edildi"), QStringLiteral("504,65")})
            QVERIFY2(x.previews.last().contains(shown), qPrintable(shown));
        QVERIFY(x.f.prompts.messages.isEmpty());
    }

    // "Yazdır" prints what the fields hold; while the kitchen waits it is
    // refused and nothing reaches the printer.
    void yazdir()
    {
        Window x;
        x.w.show();
        addQueueRow(x.f.db(), {.name = QStringLiteral("Su"), .department = QStringLiteral("BAR")});
        QTest::mouseClick(x.w.btnYazdir, Qt::LeftButton);
        QCOMPARE(billWarnings(x.f.prompts), QStringList{kKitchenWaitingText});
        QCOMPARE(fileContents(x.t.sheetPrinter), QByteArray());

        Query(x.f.db(), QStringLiteral("DELETE FROM Q_master_delete")).exec();
        x.w.Txtisim->setText(QStringLiteral("Mavi Deniz"));
        QTest::mouseClick(x.w.btnYazdir, Qt::LeftButton);
        const QStringList printed = printoutLines(x.t.sheetPrinter);
        QCOMPARE(printed.value(4), QStringLiteral("Mavi Deniz") + QString(20, u' ') + QStringLiteral("12.12.2026"));
        QVERIFY(printed.contains(QStringLiteral("GENEL TOPLAM : ") + QStringLiteral("504,65").rightJustified(14)));
        QCOMPARE(billWarnings(x.f.prompts), QStringList{kKitchenWaitingText});
    }

    // Fingertip buttons, nothing cut, within a 1024x768 screen.
    void fitsATouchScreen()
    {
        Window x;
        x.w.show();
        const QStringList problems = touchProblems(&x.w);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The payment dialog's "&Fatura" asks the prompts for the invoice: the
    // program's own window opens modally on the current table, and "&Kapat"
    // closes it.
    void openedThroughThePrompts()
    {
        DbFixture db;
        WindowedStart start(db);
        start.start(QStringLiteral("TEST-TERMINAL"), QStringLiteral("Kasiyer 1"));
        if (QTest::currentTestFailed())
            return;
        start.session.ctx.pos_ed = QStringLiteral("SALON");
        start.session.ctx.masano = QStringLiteral("1");
        QString title;
        bool modal = false;
        whenModal(QStringLiteral("fatura_frm"), [&](QWidget *w) {
            title = w->windowTitle();
            modal = w->isModal();
            press(w, {QStringLiteral("btnKapat")});
        });
        start.prompts.invoice();
        QVERIFY(modal);
        QCOMPARE(title, QStringLiteral("Fatura Masa No:..1 Masa Adı:..  Garson:.."));
        QVERIFY(!start.forms.fatura_frm->isVisible());
    }
};

QTEST_MAIN(TestFaturaFrm)
#include "tst_fatura_frm.moc"
