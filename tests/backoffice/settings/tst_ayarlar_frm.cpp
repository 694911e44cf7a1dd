// JUX_DB_TEST: the hall and system settings window on both engines,
// offscreen, through its pages, grids and buttons; what it saves is read by
// another terminal at its next use.
#include "backoffice/settings/ayarlar_frm.h"
#include "backoffice/settings/free_tables.h"
#include "core/db/query.h"
#include "mainscreen/kitchen_queue_fixture.h"
#include "mainscreen/kitchen_send.h"
#include "mainscreen/table_map.h"
#include "orders/order_entry_model.h"
#include "orders/payment_rows.h"
#include "widgets/data_grid.h"
#include "widgets/grid_panel.h"
#include "widgets/touch_button.h"
#include "support/bill_data.h"
#include "support/grid_edit.h"
#include "support/printout.h"
#include "support/row_texts.h"
#include "support/session_fixture.h"
#include "support/window_checks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// A second terminal on the same database, with a connection of its own.
struct OtherTerminal
{
    explicit OtherTerminal(const DbFixture &dbf) : clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0, 0)))
    {
        if (!db.open(dbf.target()))
            qFatal("second connection: %s", qPrintable(db.lastError()));
        s.data = &db;
        s.clock = &clock;
        s.prompts = &prompts;
        s.devices.spoolDir = dbf.dir();
        s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
        s.ctx.pos_ed = QStringLiteral("SALON");
    }

    Database db;
    SetClock clock;
    ScriptedPrompts prompts;
    Session s;
};

struct Window
{
    SessionFixture f;
    Tayarlar_frm w;

    Window()
    {
        w.setSession(&f.s);
        w.show();
    }

    // Types into a grid's cell on its page; Enter gives it.
    void type(GridPanel *panel, int row, const QString &field, const QString &text)
    {
        w.cxPageControl1->setCurrentWidget(panel->parentWidget());
        typeIntoGrid(panel->grid(), row, field, text);
    }

    // Picks `text` in the drop-down of a grid's cell.
    void choose(GridPanel *panel, int row, const QString &field, const QString &text)
    {
        DataGrid *grid = panel->grid();
        const QModelIndex at = grid->cell(row, field);
        grid->setCurrentIndex(at);
        grid->edit(at);
        auto *list = openGridEditor<QComboBox>(grid);
        QVERIFY2(list, qPrintable(field));
        const int i = list->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        list->setCurrentIndex(i);
        emit list->activated(i);
        QCoreApplication::processEvents();
    }

    // The navigator's "Kaydet" under a grid, then what runs after the post.
    void post(GridPanel *panel)
    {
        QAbstractButton *b = panel->findChild<QAbstractButton *>(QStringLiteral("nbPost"));
        QVERIFY(b && b->isEnabled());
        b->click();
        QCoreApplication::processEvents();
        QVERIFY(!panel->grid()->isEditing());
    }

    QStringList shown(GridPanel *panel, const QString &field)
    {
        QStringList out;
        for (int r = 0; r < panel->grid()->rows(); ++r)
            out << panel->grid()->value(r, field).toString();
        return out;
    }
};

QStringList mapCodes(Database &db, const QString &hall)
{
    QStringList out;
    for (const MapCell &c : sayfaModel(db, hall, 6, QDateTime(QDate(2026, 12, 12), QTime(12, 0, 0))).cells)
        out << c.masa;
    return out;
}

} // namespace

class TestAyarlarFrm : public QObject
{
    Q_OBJECT

private slots:
    // Thirteen pages in their order; every control a fingertip can hit.
    void pagesAndLook()
    {
        Window t;
        QCOMPARE(t.w.windowTitle(), QStringLiteral("Ayarlar"));
        QStringList pages;
        for (int i = 0; i < t.w.cxPageControl1->count(); ++i)
            pages << t.w.cxPageControl1->tabText(i);
        QCOMPARE(pages, (QStringList{"Pos", "Menu Tanımları", "Siparis Yazıcıları", "Masa Tanımları", "Ödeme Tip",
                                     "Depolar", "Hit Ürünler", "Masraf Yerleri", "Yazar Kasa Ayarları", "Süreli Ayar",
                                     "Terazi Ayarları", "Indirimsiz Urunler", "CONSTANT"}));
        QCOMPARE(t.w.saln->rows(), 1);
        QCOMPARE(t.w.saln->value(0, QStringLiteral("hall_name")).toString(), QStringLiteral("SALON"));
        QCOMPARE(t.w.oku->grid()->rows(), 2);
        QCOMPARE(t.w.hitisler->grid()->rows(), 7);
        QCOMPARE(t.w.cxDBTextEdit1->text(), QStringLiteral("0"));
        for (int i = 0; i < t.w.cxPageControl1->count(); ++i) {
            t.w.cxPageControl1->setCurrentIndex(i);
            const QStringList problems = touchProblems(&t.w);
            QVERIFY2(problems.isEmpty(), qPrintable(pages.at(i) + u'\n' + problems.join(u'\n') + u' '
                                                    + QString::number(t.w.cxPageControl1->widget(i)->minimumSizeHint().width())));
        }
        t.w.cxPageControl1->setCurrentIndex(0);
        saveScreenshot(&t.w, QStringLiteral("ayarlar_frm"));
        t.w.hide();
        QVERIFY(!t.w.saln->isOpen());
    }

    // "Masa Ekle" gives the hall in view its tables, which the map of
    // another terminal shows; the count goes back to 0. A count that is no
    // number adds nothing and says nothing.
    void addedTablesShowOnTheMap()
    {
        Window t;
        Query(t.f.db(), QStringLiteral("INSERT INTO Q_Admin (hall_name, dcolumn, drow) VALUES ('BAHÇE', 100, 70)")).exec();
        t.w.hide();
        t.w.show();
        QCOMPARE(t.w.saln->rows(), 2);
        t.w.saln->setCurrentRow(1);
        QCOMPARE(t.w.saln->value(1, QStringLiteral("hall_name")).toString(), QStringLiteral("BAHÇE"));

        t.w.edtMasaSayisi->setText(QStringLiteral("iki"));
        QTest::mouseClick(t.w.AdvGlowButton9, Qt::LeftButton);
        QVERIFY(t.f.prompts.taskDialogs.isEmpty());
        QCOMPARE(t.w.edtMasaSayisi->text(), QStringLiteral("iki"));

        t.w.edtMasaSayisi->setText(QStringLiteral("3"));
        QTest::mouseClick(t.w.AdvGlowButton9, Qt::LeftButton);
        QCOMPARE(t.f.prompts.taskDialogs.size(), 1);
        QVERIFY(t.f.prompts.taskDialogs.first().richText);
        QCOMPARE(t.w.edtMasaSayisi->text(), QStringLiteral("0"));
        OtherTerminal other(t.f.dbf);
        QCOMPARE(mapCodes(other.db, QStringLiteral("BAHÇE")), (QStringList{"X1", "X2", "X3"}));
        QCOMPARE(mapCodes(other.db, QStringLiteral("SALON")), (QStringList{"1", "2", "3", "4", "5", "6"}));
        // The free tables' page lists them at once.
        QCOMPARE(t.w.ac1->grid()->rows(), 9);
        QVERIFY(t.shown(t.w.ac1, QStringLiteral("Masa")).contains(QStringLiteral("X3")));
    }

    // A printer path, a payment type and a menu group changed in their grids
    // are what another terminal uses next.
    void gridEditsTakeEffectElsewhere()
    {
        Window t;
        OtherTerminal other(t.f.dbf);
        // The kitchen printer of MUTFAK, which the grid lists first.
        const QString printer = printerFile(t.f.dbf, QStringLiteral("yeni-mutfak.prn"));
        QCOMPARE(t.w.oku->grid()->value(0, QStringLiteral("DEPARTMENT")).toString(), QStringLiteral("MUTFAK"));
        t.type(t.w.oku, 0, QStringLiteral("PRNT_PATH"), printer);
        t.post(t.w.oku);
        other.s.ctx.masano = QStringLiteral("1");
        setHeader(other.db, QStringLiteral("Garson 1"), 2);
        addLine(other.db, QStringLiteral("Köfte"), 1, QStringLiteral("Garson 1"));
        addQueueRow(other.db, {.name = QStringLiteral("Köfte")});
        const KitchenSendResult sent = btnGonderClick(other.s);
        QCOMPARE(sent.printed, QStringList{QStringLiteral("MUTFAK")});
        QVERIFY(fileContents(printer).contains("Kofte"));

        // The payment type renamed.
        const int kart = t.shown(t.w.ode, QStringLiteral("odemetipi")).indexOf(QStringLiteral("KREDI KARTI"));
        QVERIFY(kart >= 0);
        t.type(t.w.ode, kart, QStringLiteral("odemetipi"), QStringLiteral("BANKA KARTI"));
        t.post(t.w.ode);
        QStringList types;
        for (const PaymentType &p : readPaymentTypes(other.db))
            types << p.odemetipi;
        QVERIFY2(types.contains(QStringLiteral("BANKA KARTI")) && !types.contains(QStringLiteral("KREDI KARTI")),
                 qPrintable(types.join(u',')));
        // ... and the register's payment grid shows it too, once posted.
        QVERIFY(t.shown(t.w.yazode, QStringLiteral("odemetipi")).contains(QStringLiteral("BANKA KARTI")));

        // The hall's first menu group becomes another sales group.
        QCOMPARE(t.w.hname->grid()->value(0, QStringLiteral("GRUP")).toString(), QStringLiteral("Çorbalar"));
        t.w.cxPageControl1->setCurrentIndex(1);
        t.choose(t.w.hname, 0, QStringLiteral("GRUP"), QStringLiteral("İçecekler"));
        t.post(t.w.hname);
        OrderEntryModel entry;
        entry.setSession(&other.s);
        entry.FormShow();
        QStringList groups;
        for (const GroupTile &g : entry.groups)
            groups << g.GRUP;
        QCOMPARE(groups, (QStringList{"İçecekler", "Izgaralar", "İçecekler"}));
        QVERIFY(t.f.prompts.taskDialogs.isEmpty());
    }

    // A department added shows in the lists of the printer and menu grids;
    // a text is held to its column's width; a refused post is told and its
    // row stays in edit.
    void afterPostListsAndRefusals()
    {
        Window t;
        t.w.cxPageControl1->setCurrentIndex(5);
        QVERIFY(t.w.depo->grid()->insertRow());
        t.type(t.w.depo, 0, QStringLiteral("DEPARTMENT"), QStringLiteral("TATLI"));
        t.post(t.w.depo);
        const QModelIndex at = t.w.oku->grid()->cell(0, QStringLiteral("DEPARTMENT"));
        t.w.cxPageControl1->setCurrentIndex(2);
        t.w.oku->grid()->setCurrentIndex(at);
        t.w.oku->grid()->edit(at);
        auto *list = openGridEditor<QComboBox>(t.w.oku->grid());
        QVERIFY(list);
        QVERIFY(list->findText(QStringLiteral("TATLI")) >= 0);
        QTest::keyClick(list, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!t.w.oku->grid()->isEditing());

        t.type(t.w.oku, 1, QStringLiteral("BASLIK"), QString(45, u'B'));
        t.post(t.w.oku);
        QCOMPARE(rowsOf(t.f.db(), QStringLiteral("SELECT length(BASLIK) AS n FROM Q_Admin_Details WHERE DEPARTMENT = 'BAR'"),
                        {"n"}),
                 QList<QStringList>{{"n=30"}});

        t.w.cxPageControl1->setCurrentIndex(4);
        t.type(t.w.ode, 0, QStringLiteral("odemetipi"), QStringLiteral("KREDI"));
        QAbstractButton *kaydet = t.w.ode->findChild<QAbstractButton *>(QStringLiteral("nbPost"));
        kaydet->click();
        QCoreApplication::processEvents();
        QCOMPARE(t.f.prompts.taskDialogs.size(), 1);
        QCOMPARE(t.f.prompts.taskDialogs.first().instruction, QStringLiteral("Kayıt yapılamadı"));
        QVERIFY(t.w.ode->grid()->isEditing());
        QCOMPARE(t.w.ode->grid()->value(0, QStringLiteral("odemetipi")).toString(), QStringLiteral("KREDI"));
    }

    // An open table is not listed among the tables to edit.
    void openTablesAreNotListed()
    {
        Window t;
        Query(t.f.db(), QStringLiteral("UPDATE Q_master_table SET subtotal = 50 WHERE Masa = '2'")).exec();
        t.w.hide();
        t.w.show();
        QCOMPARE(t.shown(t.w.ac1, QStringLiteral("Masa")), (QStringList{"1", "3", "4", "5", "6"}));
    }

    // A table in use whose payable is 0 is no free table: opened with
    // nothing ordered (a waiter only), a complimentary line only, a number
    // left on it. Not listed; and a table taken on another terminal after
    // the list was read is not deleted: its header, lines and bill stay.
    void occupiedTablesAreNotFree()
    {
        Window t;
        for (const char *sql : {"UPDATE Q_master_table SET waiter = 'Garson 1' WHERE Masa = '2'",
                                "INSERT INTO Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, total) "
                                "VALUES ('SALON', '3', 'D001', 'Ayran', 1, 0)",
                                "UPDATE Q_master_table SET Adsno = 7 WHERE Masa = '4'"})
            Query(t.f.db(), QString::fromLatin1(sql)).exec();
        t.w.hide();
        t.w.show();
        QCOMPARE(t.shown(t.w.ac1, QStringLiteral("Masa")), (QStringList{"1", "5", "6"}));

        OtherTerminal other(t.f.dbf);
        Query(other.db, QStringLiteral("UPDATE Q_master_table SET waiter = 'Garson 1' WHERE Masa = '5'")).exec();
        Query(other.db, QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, total) "
                                       "VALUES ('SALON', '5', 'D001', 'Ayran', 1, 0)"))
            .exec();
        t.w.cxPageControl1->setCurrentWidget(t.w.ac1->parentWidget());
        t.w.ac1->grid()->setCurrentRow(1);
        QVERIFY(!t.w.ac1->grid()->deleteCurrentRow(false));
        QCOMPARE(countOf(t.f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '5'")), 1);
        QCOMPARE(t.f.prompts.taskDialogs.last().instruction, QStringLiteral("Kayıt silinemedi"));
        QCOMPARE(t.f.prompts.taskDialogs.last().content, FreeTablesModel::occupiedText());
        // A free one goes.
        t.w.ac1->grid()->setCurrentRow(2);
        QVERIFY(t.w.ac1->grid()->deleteCurrentRow(false));
        QCOMPARE(countOf(t.f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '6'")), 0);
    }

    // "Onayla" with a limit of 0 does nothing and the window stays; with a
    // limit it writes the register row, says so and closes the window.
    void onaylaThroughTheForm()
    {
        Window t;
        t.w.cxPageControl1->setCurrentIndex(8);
        t.w.cbKasaTipi->setCurrentIndex(t.w.cbKasaTipi->findText(QStringLiteral("Beko")));
        t.w.edtFisLimiti->setText(QStringLiteral("0"));
        QTest::mouseClick(t.w.BitBtn1, Qt::LeftButton);
        QVERIFY(t.w.isVisible());
        QCOMPARE(countOf(t.f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa")), 0);

        t.w.edtFisLimiti->clear();
        QTest::keyClicks(t.w.edtFisLimiti, QStringLiteral("2500,5"));
        t.w.chkUrunAdYaz->setChecked(true);
        QTest::mouseClick(t.w.BitBtn1, Qt::LeftButton);
        QVERIFY(!t.w.isVisible());
        QCOMPARE(t.f.prompts.messages, QStringList{"TAMAMLANDI "});
        QCOMPARE(rowsOf(t.f.db(), QStringLiteral("SELECT KASA, \"limit\" AS l, urunadyaz FROM Q_Yazarkasa"),
                        {"KASA", "l", "urunadyaz"}),
                 (QList<QStringList>{{"KASA=Beko", "l=2500.5", "urunadyaz=1"}}));
        // Shown again, the form holds the row.
        t.w.show();
        QCOMPARE(t.w.cbKasaTipi->currentText(), QStringLiteral("Beko"));
        QCOMPARE(t.w.edtFisLimiti->text(), QStringLiteral("2500,5"));
        QVERIFY(t.w.chkUrunAdYaz->isChecked());

        // "Ok" on the constant page.
        t.w.cxDBTextEdit1->setText(QStringLiteral("-1"));
        QTest::mouseClick(t.w.cxButton1, Qt::LeftButton);
        QCOMPARE(rowsOf(t.f.db(), QStringLiteral("SELECT CONSTANT FROM Q_CONSTANT"), {"CONSTANT"}),
                 QList<QStringList>{{"CONSTANT=-1"}});
    }
};

QTEST_MAIN(TestAyarlarFrm)
#include "tst_ayarlar_frm.moc"
