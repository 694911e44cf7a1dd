// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The customer windows driven through their real widgets offscreen: the
// hub choosing a customer through the real picker and printing the
// account, the cards' saving and deleting rules, the balance recompute,
// the monthly run, the printout and the chart, and the statement window's
// two reports. Previews are taken through the report components' seam.
#include "backoffice/customers/adisyondokum_frm.h"
#include "backoffice/customers/cariislemdetay_frm.h"
#include "backoffice/customers/caritanim_frm.h"
#include "backoffice/customers/monthly_run.h"
#include "backoffice/reports/report_range_fields.h"
#include "core/db/query.h"
#include "widgets/data_grid.h"
#include "widgets/grid_panel.h"
#include "widgets/report_component.h"
#include "support/grid_edit.h"
#include "support/row_texts.h"
#include "support/session_fixture.h"
#include "support/when_modal.h"
#include "support/windowed_start.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimeEdit>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// Writes one row into Q_Customer_details for account hesno named hesadi, dated day, with payment
// type tip and the Borc and Alacak amounts given; the group 'Müşteri', the time 10:00:00 and the
// detail 'Hesap' are the same for every row.
void ledger(Database &db, const QString &hesno, const QString &hesadi, const QDate &day, const QString &tip,
            double borc, double alacak)
{
    // Every caller value goes in through a named placeholder, so names with Turkish letters and
    // fractional amounts reach the table unchanged.
    Query(db, QStringLiteral("INSERT INTO Q_Customer_details (HESNO, HESADI, Grup, Saat, Tarih, Detay, Q_odemetipi, "
                             "Borc, Alacak) VALUES (:no, :ad, 'Müşteri', '10:00:00', :tarih, 'Hesap', :tip, :borc, "
                             ":alacak)"))
        .bind(QStringLiteral("no"), hesno)
        .bind(QStringLiteral("ad"), hesadi)
        .bind(QStringLiteral("tarih"), day)
        .bind(QStringLiteral("tip"), tip)
        .bind(QStringLiteral("borc"), borc)
        .bind(QStringLiteral("alacak"), alacak)
        .exec();
}

// Finds the button by object name anywhere under window and clicks it; a missing or disabled
// button fails the test with the name as message, and that ends this helper only, so the calling
// test goes on.
void press(QWidget &window, const char *name)
{
    auto *b = window.findChild<QAbstractButton *>(QString::fromLatin1(name));
    QVERIFY2(b && b->isEnabled(), name);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Reads the model's text of field in each grid row, top to bottom; an empty grid gives an empty
// list.
QStringList column(DataGrid *grid, const QString &field)
{
    QStringList out;
    for (int r = 0; r < grid->rows(); ++r)
        out << grid->model()->data(grid->cell(r, field)).toString();
    return out;
}

// Gives the first row whose field text equals text, or -1 when none does; the cast narrows
// indexOf's qsizetype.
int rowOf(DataGrid *grid, const QString &field, const QString &text)
{
    return int(column(grid, field).indexOf(text));
}

// Types into a cell's editor; Enter gives the text.
void type(DataGrid *grid, int row, const QString &field, const QString &text)
{
    // An invalid index means the field is not a column of the grid.
    const QModelIndex at = grid->cell(row, field);
    QVERIFY2(at.isValid(), qPrintable(field));
    grid->setCurrentIndex(at);
    grid->edit(at);
    QLineEdit *line = nullptr;
    // The open editor is taken as a visible QLineEdit in the viewport; if several are visible, the
    // last one found wins.
    for (QLineEdit *w : grid->viewport()->findChildren<QLineEdit *>()) {
        if (w->isVisible())
            line = w;
    }
    QVERIFY2(line, qPrintable(field));
    // Selecting all first makes insert replace the old text rather than add to it.
    line->selectAll();
    // Typed as a keyboard enters it; QTest types ASCII keys only.
    if (text.isEmpty())
        QTest::keyClick(line, Qt::Key_Delete);
    else
        line->insert(text);
    QTest::keyClick(line, Qt::Key_Return);
    // QPointer becomes null if the editor is deleted on commit, so the wait below never reads a
    // freed widget; it polls until the editor is gone or hidden.
    const QPointer<QLineEdit> open(line);
    QTRY_VERIFY(!open || !open->isVisible());
}

// The cards window on a session with scripted prompts; the printout lands
// in `previews`.
struct Cards
{
    // Declared before w, so the session is built first and destroyed after the window that points
    // at it.
    SessionFixture f{QStringLiteral("demo")};
    Tcaritanim_frm w;
    QStringList previews;

    Cards()
    {
        w.setSession(&f.s);
        // The printer's previewed hook takes the place of a shown preview; each printout's plain
        // text is appended to previews.
        w.dxComponentPrinter1->previewed = [this](QTextDocument &doc) { previews << doc.toPlainText(); };
        w.show();
    }
    ~Cards() { w.hide(); }
    // The cards grid inside the grid panel, which holds the navigator buttons pressed by name.
    DataGrid *cards() { return w.cxGrid1->grid(); }
};

} // namespace

// Each slot is one scenario on its own fixture, so data written in one never reaches another.
class TestCustomerWindows : public QObject
{
    Q_OBJECT

private slots:
    void hubChoosesThroughThePicker();
    void cardsRefuseAndComplete();
    void cardsDelete();
    void cardsRecomputeAndMonthlyRun();
    void cardsPrintoutAndChart();
    void statementWindowReports();
};

void TestCustomerWindows::hubChoosesThroughThePicker()
{
    // Three rows for C0001: 450 in Borc on 20 Nov, 200 in Alacak on 1 Dec and a zero row on 2 Dec,
    // which gives the balance of 250 checked below.
    DbFixture db(QStringLiteral("demo"));
    ledger(db.db(), QStringLiteral("C0001"), QStringLiteral("Ahmet Yılmaz"), QDate(2026, 11, 20), QStringLiteral("KREDI"),
           450, 0);
    ledger(db.db(), QStringLiteral("C0001"), QStringLiteral("Ahmet Yılmaz"), QDate(2026, 12, 1), QStringLiteral("NAKIT"),
           0, 200);
    ledger(db.db(), QStringLiteral("C0001"), QStringLiteral("Ahmet Yılmaz"), QDate(2026, 12, 2), QStringLiteral("IKRAM"),
           0, 0);
    // The hub is taken from the started application's form registry, so it runs with the session
    // and main menu a real start builds.
    WindowedStart app(db);
    app.start(QStringLiteral("TERM1"), QStringLiteral("Kasiyer 1"));
    Tcariislemdetay_frm &hub = *app.forms.window<Tcariislemdetay_frm>(QStringLiteral("cariislemdetay_frm"));
    QStringList previews;
    // The hub's printout goes through the main menu's bexo component, so its hook is the one that
    // catches the preview.
    app.forms.anamenu_frm->bexo->previewed = [&](QTextDocument &doc) { previews << doc.toPlainText(); };
    hub.show();
    // Waiting for exposure lets the clicks below reach the window offscreen.
    QVERIFY(QTest::qWaitForWindowExposed(&hub));

    // Closing the picker without a choice keeps the lists as they are.
    whenModal(QStringLiteral("carisec_frm"), [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    // whenModal is set up before the press because the picker runs modally and blocks until the
    // handler closes it.
    press(hub, "btnCariSec");
    QVERIFY(hub.hesno().isEmpty());

    // Selects the list entry that starts with the customer's name, the last one if several match,
    // and confirms with btnSec.
    whenModal(QStringLiteral("carisec_frm"), [](QWidget *w) {
        auto *picker = static_cast<Tcarisec_frm *>(w);
        for (int i = 0; i < picker->kartlar->count(); ++i) {
            if (picker->kartlar->item(i)->text().startsWith(QStringLiteral("Ahmet Yılmaz")))
                picker->kartlar->setCurrentRow(i);
        }
        QTest::mouseClick(picker->btnSec, Qt::LeftButton);
    });
    press(hub, "btnCariSec");
    QCOMPARE(hub.hesno(), QStringLiteral("C0001"));
    QCOMPARE(hub.lblCari->text(), QStringLiteral("C0001 - Ahmet Yılmaz"));
    // All three movements show, the zero row included, in the order they were written.
    QCOMPARE(column(hub.cxGrid1, QStringLiteral("Q_odemetipi")),
             (QStringList{QStringLiteral("KREDI"), QStringLiteral("NAKIT"), QStringLiteral("IKRAM")}));
    // Two month rows, 11 and 12, one per month that has movements; cxGrid3 stays empty and cxGrid4
    // holds one balance row, 450 - 200 = 250,00 with a decimal comma.
    QCOMPARE(column(hub.cxGrid2, QStringLiteral("Ay")), (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
    QCOMPARE(hub.cxGrid3->rows(), 0);
    QCOMPARE(column(hub.cxGrid4, QStringLiteral("Bakiye")), QStringList{QStringLiteral("250,00")});
    // A double-click opens no editor.
    QTest::mouseDClick(hub.cxGrid1->viewport(), Qt::LeftButton, {},
                       hub.cxGrid1->visualRect(hub.cxGrid1->cell(0, QStringLiteral("Detay"))).center());
    // Any visible child of the viewport would be an editor; its class name becomes the failure
    // message.
    for (QWidget *w : hub.cxGrid1->viewport()->findChildren<QWidget *>())
        QVERIFY2(!w->isVisible(), qPrintable(w->metaObject()->className()));

    press(hub, "btnBorcBakiye");
    QCOMPARE(previews.size(), 1);
    QVERIFY2(previews.first().contains(QStringLiteral("Hesap: C0001 - Ahmet Yılmaz")), qPrintable(previews.first()));
    // The total line carries the Borc sum 450, the Alacak sum 200 and their difference 250.
    QVERIFY(previews.first().contains(QRegularExpression(QStringLiteral("Toplam\\s+450,00\\s+200,00\\s+250,00"))));

    // The statement window and the cards open modally from the hub.
    for (const char *button : {"btnHesapDokum", "btnCariKartlar"}) {
        // Maps each button to the object name of the window it should open.
        const QString name = QString::fromLatin1(button) == QLatin1String("btnHesapDokum")
            ? QStringLiteral("adisyondokum_frm")
            : QStringLiteral("caritanim_frm");
        bool opened = false;
        // The handler records that the window appeared and rejects it so the loop can go on; if no
        // window of that name opens, opened stays false.
        whenModal(name, [&opened](QWidget *w) {
            opened = true;
            static_cast<QDialog *>(w)->reject();
        });
        press(hub, button);
        QVERIFY2(opened, button);
    }
    // "Hesap Dökümleri" opens on the account open in the hub, also when
    // another one was chosen here before.
    QStringList statementOn;
    whenModal(QStringLiteral("carisec_frm"), [](QWidget *w) {
        auto *picker = static_cast<Tcarisec_frm *>(w);
        for (int i = 0; i < picker->kartlar->count(); ++i) {
            if (picker->kartlar->item(i)->text().startsWith(QStringLiteral("Elif Kaya")))
                picker->kartlar->setCurrentRow(i);
        }
        QTest::mouseClick(picker->btnSec, Qt::LeftButton);
    });
    press(hub, "btnCariSec");
    // Choosing again replaces the open account: C0003 now, not C0001.
    QCOMPARE(hub.hesno(), QStringLiteral("C0003"));
    whenModal(QStringLiteral("adisyondokum_frm"), [&statementOn](QWidget *w) {
        // The statement window's customer list is read for the account it was opened on.
        statementOn << static_cast<Tadisyondokum_frm *>(w)->cari->currentData().toString();
        static_cast<QDialog *>(w)->reject();
    });
    press(hub, "btnHesapDokum");
    QCOMPARE(statementOn, QStringList{QStringLiteral("C0003")});
    saveScreenshot(&hub, QStringLiteral("cariislemdetay_frm"));
    hub.hide();
}

void TestCustomerWindows::cardsRefuseAndComplete()
{
    Cards x;
    // The card count before the insert, to check later that exactly one card was added.
    const int before = x.cards()->rows();
    press(*x.w.cxGrid1, "nbInsert");
    // The inserted row is typed at row 0, so the new card is expected at the top of the grid.
    type(x.cards(), 0, QStringLiteral("HESNO"), QStringLiteral("C0100"));
    type(x.cards(), 0, QStringLiteral("HESADI"), QStringLiteral("Yeni Müşteri"));
    press(*x.w.cxGrid1, "nbPost");
    // No group: refused, and the row stays in edit.
    QCOMPARE(x.f.prompts.taskDialogs.size(), 1);
    QCOMPARE(x.f.prompts.taskDialogs.last().instruction, QStringLiteral("Cari Grubu Boş Olamaz !!!"));
    QVERIFY(x.cards()->isEditing());
    // rowsOf gives each row as field=value strings; n=0 proves the refused card was not written.
    QCOMPARE(rowsOf(x.f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Customer WHERE HESNO = 'C0100'"), {"n"}),
             QList<QStringList>{{"n=0"}});

    // The group from its list; the limit typed as 0.
    const QModelIndex grup = x.cards()->cell(0, QStringLiteral("Grup"));
    x.cards()->setCurrentIndex(grup);
    x.cards()->edit(grup);
    QComboBox *list = nullptr;
    for (QComboBox *c : x.cards()->viewport()->findChildren<QComboBox *>()) {
        if (c->isVisible())
            list = c;
    }
    QVERIFY(list);
    // The group editor is a combo whose items include Firma.
    QVERIFY(list->findText(QStringLiteral("Firma")) >= 0);
    // Closes any popup the editor opened; activated is emitted by hand because setCurrentIndex
    // alone does not emit it, and the editor commits on activated.
    list->hidePopup();
    const int firma = list->findText(QStringLiteral("Firma"));
    list->setCurrentIndex(firma);
    emit list->activated(firma);
    press(*x.w.cxGrid1, "nbPost");
    QVERIFY(!x.cards()->isEditing());
    // The stored card carries ustlimit -1 and aktif 1, values this test never types.
    QCOMPARE(rowsOf(x.f.db(), QStringLiteral("SELECT HESADI, Grup, ustlimit, aktif FROM Q_Customer WHERE HESNO = 'C0100'"),
                    {"HESADI", "Grup", "ustlimit", "aktif"}),
             (QList<QStringList>{{"HESADI=Yeni Müşteri", "Grup=Firma", "ustlimit=-1", "aktif=1"}}));
    QCOMPARE(x.cards()->rows(), before + 1);

    // A name emptied on an existing card is refused.
    const int row = rowOf(x.cards(), QStringLiteral("HESNO"), QStringLiteral("C0002"));
    // Typing empty text clears the name through the Delete key.
    type(x.cards(), row, QStringLiteral("HESADI"), QString());
    press(*x.w.cxGrid1, "nbPost");
    QCOMPARE(x.f.prompts.taskDialogs.last().instruction, QStringLiteral("Hesap Adı Boş Olamaz !!!"));
    // Cancelling drops the edit, so the stored name stays the one from the demo data.
    press(*x.w.cxGrid1, "nbCancel");
    QCOMPARE(rowsOf(x.f.db(), QStringLiteral("SELECT HESADI FROM Q_Customer WHERE HESNO = 'C0002'"), {"HESADI"}),
             QList<QStringList>{{"HESADI=Deniz Turizm Ltd. Şti."}});
}

void TestCustomerWindows::cardsDelete()
{
    Cards x;
    // C0002 gets a balance of 75; C0003 gets a movement of 10 and 10, which nets to zero but still
    // counts as a movement.
    Query(x.f.db(), QStringLiteral("UPDATE Q_Customer SET Bakiye = 75 WHERE HESNO = 'C0002'")).exec();
    ledger(x.f.db(), QStringLiteral("C0003"), QStringLiteral("Elif Kaya"), QDate(2026, 12, 1), QStringLiteral("KREDI"),
           10, 10);
    // Hiding and showing again makes the window read the changed data before the grid is used.
    x.w.hide();
    x.w.show();
    const int rows = x.cards()->rows();
    const QList<QPair<QString, bool>> cases = {{QStringLiteral("C0002"), false},   // a balance
                                               {QStringLiteral("C0003"), false},   // movements
                                               {QStringLiteral("C0001"), true}};
    for (const auto &c : cases) {
        // The dialog count before each delete, so every case checks only its own prompts.
        const int dialogs = int(x.f.prompts.taskDialogs.size());
        x.cards()->setCurrentRow(rowOf(x.cards(), QStringLiteral("HESNO"), c.first));
        press(*x.w.cxGrid1, "nbDelete");
        const bool gone = rowOf(x.cards(), QStringLiteral("HESNO"), c.first) < 0;
        QCOMPARE(gone, c.second);
        if (c.second) {
            // A card with no balance and no movement goes without any question.
            QCOMPARE(x.f.prompts.taskDialogs.size(), dialogs); // no question
        } else {
            QCOMPARE(x.f.prompts.taskDialogs.size(), dialogs + 1);
            QCOMPARE(x.f.prompts.taskDialogs.last().instruction,
                     QStringLiteral("Cari Kaydın Hareketi \nBulundu Silemezsiniz!!!"));
        }
    }
    // Of the three cases only C0001 was removed, so exactly one card fewer.
    QCOMPARE(x.cards()->rows(), rows - 1);
}

void TestCustomerWindows::cardsRecomputeAndMonthlyRun()
{
    Cards x;
    // C0001 gets 1500 in Borc and 250.5 in Alacak; after btnBAGuncelle its balance reads 1500 -
    // 250.5 = 1.249,50.
    ledger(x.f.db(), QStringLiteral("C0001"), QStringLiteral("Ahmet Yılmaz"), QDate(2026, 12, 1),
           QStringLiteral("KREDI"), 1500, 250.5);
    // C0002's stored figures, with no movement written here, read 6,00 after the recompute.
    Query(x.f.db(), QStringLiteral("UPDATE Q_Customer SET Borc = 8, Alacak = 2, Bakiye = 6 WHERE HESNO = 'C0002'")).exec();
    // C0003 gets maas 300 and borclandirma 'B', which the monthly run turns into a charge.
    Query(x.f.db(), QStringLiteral("UPDATE Q_Customer SET maas = 300, borclandirma = 'B' WHERE HESNO = 'C0003'")).exec();
    x.w.hide();
    x.w.show();
    press(x.w, "btnBAGuncelle");
    auto bakiye = [&](const QString &hesno) {
        return x.cards()->model()->data(x.cards()->cell(rowOf(x.cards(), QStringLiteral("HESNO"), hesno),
                                                        QStringLiteral("Bakiye")))
            .toString();
    };
    QCOMPARE(bakiye(QStringLiteral("C0001")), QStringLiteral("1.249,50"));
    QCOMPARE(bakiye(QStringLiteral("C0002")), QStringLiteral("6,00"));

    // Two answers are queued for the two runs below and used in the order the dialogs appear.
    x.f.prompts.taskAnswers << MonthlyRun::kEvet << MonthlyRun::kEvet;
    press(x.w, "btnAylik");
    press(x.w, "btnAylik");
    // The last dialog is titled 'Aralık', the month the run posts under.
    QCOMPARE(x.f.prompts.taskDialogs.last().title, QStringLiteral("Aralık"));
    // After two runs the details table holds exactly one 'Aralık' row: the 300 charge for C0003
    // only.
    QCOMPARE(rowsOf(x.f.db(), QStringLiteral("SELECT HESNO, Borc, Detay FROM Q_Customer_details WHERE Islem = 'Aralık'"),
                    {"HESNO", "Borc", "Detay"}),
             (QList<QStringList>{{"HESNO=C0003", "Borc=300", "Detay=Aralık..Borclandırma"}}));
}

void TestCustomerWindows::cardsPrintoutAndChart()
{
    Cards x;
    // C0002's figures are set so their formatting can be found in the printout.
    Query(x.f.db(), QStringLiteral("UPDATE Q_Customer SET Borc = 1234.5, Alacak = 234.5, Bakiye = 1000 WHERE HESNO = 'C0002'"))
        .exec();
    x.w.hide();
    x.w.show();
    press(x.w, "btnYazdir");
    QCOMPARE(x.previews.size(), 1);
    const QString &p = x.previews.first();
    QVERIFY2(p.startsWith(QStringLiteral("Cari Kartlar")), qPrintable(p));
    QVERIFY(p.contains(QStringLiteral("Hesap Adı")));
    QVERIFY(p.contains(QStringLiteral("Kayıt Tarihi")));
    // Some line after the one with the name holds Borc, Alacak and Bakiye with a dot between
    // thousands and a comma before decimals.
    QVERIFY(p.contains(QRegularExpression(QStringLiteral("Deniz Turizm Ltd. Şti.[^\\n]*\\n(.*\\n)*1.234,50\\s+234,50\\s+1.000,00"))));
    QVERIFY(p.contains(QStringLiteral("Ahmet Yılmaz")));

    x.w.cxPageControl1->setCurrentWidget(x.w.grafik);
    QChart *chart = x.w.grafik->chart();
    // The chart holds one bar series with three sets, each labelled by its column and each with
    // one value per card row.
    QCOMPARE(chart->series().size(), 1);
    auto *series = qobject_cast<QBarSeries *>(chart->series().first());
    QVERIFY(series);
    QStringList sets;
    for (QBarSet *s : series->barSets())
        sets << s->label();
    QCOMPARE(sets, (QStringList{QStringLiteral("Alacak"), QStringLiteral("Bakiye"), QStringLiteral("Borc")}));
    QCOMPARE(series->barSets().first()->count(), x.cards()->rows());
    // A fixed size keeps the screenshot's layout the same on every run.
    x.w.resize(1024, 768);
    saveScreenshot(&x.w, QStringLiteral("caritanim_frm_grafik"));
}

void TestCustomerWindows::statementWindowReports()
{
    SessionFixture f(QStringLiteral("demo"));
    // C0002 gets 640 in Borc on 12 Dec and 600 in Alacak on 13 Dec.
    ledger(f.db(), QStringLiteral("C0002"), QStringLiteral("Deniz Turizm Ltd. Şti."), QDate(2026, 12, 12),
           QStringLiteral("KREDI"), 640, 0);
    ledger(f.db(), QStringLiteral("C0002"), QStringLiteral("Deniz Turizm Ltd. Şti."), QDate(2026, 12, 13),
           QStringLiteral("NAKIT"), 0, 600);
    // Bill 77 for 640 names its customer by account name, and the item row links to it through
    // adsno 77: 2 at 320 makes 640.
    Query(f.db(), QStringLiteral("INSERT INTO Q_adisyon (adisyon, islem, tarih, saat, cari, tutar, hall_name, masa) "
                                 "VALUES (77, 'KREDI', '2026-12-12', '21:15:00', 'Deniz Turizm Ltd. Şti.', 640, 'SALON', '3')"))
        .exec();
    Query(f.db(), QStringLiteral("INSERT INTO Q_Items_mov (tarih, Saat, StokAdi, Adet, Fiyat, Tutar, urun, adsno) VALUES "
                                 "('2026-12-12', '21:15:00', 'Karışık Izgara', 2, 320, 640, 1, 77)"))
        .exec();
    Tadisyondokum_frm w;
    // The statement window gets its own bexo component, bound to the same session, so its previews
    // are caught here.
    ReportComponent bexo(&w, QStringLiteral("bexo"));
    bexo.setSession(&f.s);
    QStringList previews;
    // Besides the text, the hook draws each page onto a white 1024x768 image shown in a label for
    // a screenshot; the first preview is saved as the bill, the later ones as the statement.
    bexo.previewed = [&](QTextDocument &doc) {
        previews << doc.toPlainText();
        // A picture of the page as the preview shows it.
        QImage page(1024, 768, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        // The width is set after the text was taken, so the recorded text is not affected by this
        // layout.
        doc.setTextWidth(page.width());
        doc.drawContents(&painter);
        painter.end();
        QLabel picture;
        picture.setPixmap(QPixmap::fromImage(page));
        picture.resize(page.size());
        saveScreenshot(&picture, previews.size() == 1 ? QStringLiteral("adisyondokum_adisyon")
                                                      : QStringLiteral("adisyondokum_extre"));
    };
    w.setSession(&f.s);
    w.setReportComponent(&bexo);
    w.show();
    // The time range opens on the whole day, 00:00 to 23:59.
    QCOMPARE(w.tarihler->sbassaat->time(), QTime(0, 0));
    QCOMPARE(w.tarihler->sbitsaat->time(), QTime(23, 59));
    w.cari->setCurrentIndex(w.cari->findText(QStringLiteral("Deniz Turizm Ltd. Şti.")));
    // findText gives -1 for a missing customer, which fails here rather than in the reports.
    QVERIFY(w.cari->currentIndex() >= 0);

    // An end at midnight covers the whole end date.
    w.tarihler->sbitsaat->setTime(QTime(0, 0));
    press(w, "btnAdisyon");
    // Read after the press: the end time was set back to 23:59 for the report.
    QCOMPARE(w.tarihler->sbitsaat->time(), QTime(23, 59));
    QCOMPARE(previews.size(), 1);
    // The bill report shows bill 77 and its item line with quantity, price and amount.
    QVERIFY2(previews.last().contains(QStringLiteral("Adisyon 77")), qPrintable(previews.last()));
    QVERIFY(previews.last().contains(QRegularExpression(QStringLiteral("Karışık Izgara\\s+2\\s+320,00\\s+640,00"))));

    press(w, "btnExtre");
    QCOMPARE(previews.size(), 2);
    // Today's row in the period, tomorrow's only in the all-time totals.
    QVERIFY2(previews.last().contains(QRegularExpression(QStringLiteral("Dönem Toplamı\\s+640,00\\s+0,00"))),
             qPrintable(previews.last()));
    // The all-time totals add the 600 payment: 640 - 600 leaves 40.
    QVERIFY(previews.last().contains(QRegularExpression(QStringLiteral("640,00\\s+600,00\\s+40,00"))));
    w.hide();
}

// QTEST_MAIN builds the application and runs each slot; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestCustomerWindows)
#include "tst_customer_windows.moc"
