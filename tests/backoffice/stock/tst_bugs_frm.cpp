// JUX_DB_TEST: the journal viewer on both engines, offscreen on a 1024x768
// touch screen, through its real widgets: today's rows at opening, a picked
// day, "Tümü", the filter row and the footer.
#include "backoffice/stock/bugs_frm.h"
#include "core/db/query.h"
#include "widgets/data_grid.h"
#include "widgets/grid_filter_row.h"
#include "widgets/grid_footer.h"
#include "widgets/grid_model.h"
#include "widgets/grid_panel.h"
#include "widgets/touch_button.h"
#include "support/data_grid_edit.h"
#include "support/grid_edit.h"
#include "support/kiosk_screen.h"
#include "support/session_fixture.h"
#include "support/window_checks.h"
#include "support/windowed_start.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

namespace {

// Every seeded row and every expected date below is counted from this day; the viewer is expected
// to open on it, so the row three days earlier is outside the opening view.
const QDate kToday(2026, 12, 12);

// Only day, time, reason, product, count and the two transfer texts vary; terminal, waiter, user,
// hall, table, total and bill are the same in every row, so filters and footers are driven by the
// varying fields alone.
void journalRow(Database &db, const QDate &gun, const QString &zaman, const QString &sebep, const QString &urun,
                double adet, const QString &itemTrans = {}, const QString &billTrans = {})
{
    Query(db, QStringLiteral("INSERT INTO Q_bugs (GUN, ZAMAN, PCNAME, garson, username, hall_name, masa, sebep, "
                             "URUN_ADI, ADET, total, adisyon, item_trans, bill_trans) VALUES (:gun, :zaman, 'KASA-1', "
                             "'Mehmet Garson', 'Ayşe Kasiyer', 'SALON', '4', :sebep, :urun, :adet, 150, 1024, "
                             ":item, :bill)"))
        .bind(QStringLiteral("gun"), gun)
        .bind(QStringLiteral("zaman"), zaman)
        .bind(QStringLiteral("sebep"), sebep)
        .bind(QStringLiteral("urun"), urun)
        .bind(QStringLiteral("adet"), adet)
        .bind(QStringLiteral("item"), itemTrans)
        .bind(QStringLiteral("bill"), billTrans)
        .exec();
}

struct Window
{
    SessionFixture f;
    Tbugs_frm w;

    // Rows are written before setSession and show, so the viewer's first load already finds them.
    Window()
    {
        Database &db = f.db();
        // The one row outside today: it only appears when its day is picked or "Tümü" is pressed.
        journalRow(db, kToday.addDays(-3), QStringLiteral("20:10:00"), QStringLiteral("Iade"), QStringLiteral("Ayran"), 1);
        // Today's rows are inserted out of time order (13:40, 11:05, 15:00, 16:30), so the opening
        // check also proves the grid orders them by ZAMAN.
        journalRow(db, kToday, QStringLiteral("13:40:00"), QStringLiteral("Iade"), QStringLiteral("Çorba"), 2);
        journalRow(db, kToday, QStringLiteral("11:05:00"), QStringLiteral("Ürün Transfer"), QStringLiteral("Köfte"), 1,
                   QStringLiteral("SALON  4 -> BAHÇE  2"));
        // A table transfer with no product and a count of 0: it adds nothing to the product count
        // or the sum, and is today's only bill_trans text.
        journalRow(db, kToday, QStringLiteral("15:00:00"), QStringLiteral("Masa Transfer"), QString(), 0, QString(),
                   QStringLiteral("SALON  4 -> SALON  7"));
        // A negative count makes today's sum 2 + 1 + 0 − 0.5 = 2.5, shown with a decimal comma as
        // "2,5".
        journalRow(db, kToday, QStringLiteral("16:30:00"), QStringLiteral("Fiyat Değişikliği"), QStringLiteral("Su"),
                   -0.5);
        w.setSession(&f.s);
        w.show();
    }

    QStringList column(const QString &field) { return jux::test::gridTexts(w.list(), field); }

    QString footer(const QString &field) { return w.cxGrid1->footer()->text(w.list()->columnOf(field)); }
    // Footer texts in a fixed order: product count, ADET sum, item_trans count, bill_trans count.
    QStringList footers()
    {
        return {footer(QStringLiteral("URUN_ADI")), footer(QStringLiteral("ADET")), footer(QStringLiteral("item_trans")),
                footer(QStringLiteral("bill_trans"))};
    }
};

} // namespace

class TestBugsFrm : public QObject
{
    Q_OBJECT

private slots:
    // Opens maximised on today's rows with their sum and counts.
    void opensOnToday()
    {
        Window t;
        QCOMPARE(t.w.windowTitle(), QStringLiteral("Bug's"));
        // The maximised viewer fills the whole 1024x768 kiosk screen.
        QCOMPARE(t.w.geometry().size(), QSize(1024, 768));
        QCOMPARE(t.w.tar->date(), kToday);
        QCOMPARE(t.w.ara->date(), kToday);
        QCOMPARE(jux::test::gridCaptions(t.w.list()),
                 (QStringList{"GUN", "Saat", "Host-name", "Garson", "Kullanıcı", "Salon", "Masa", "Not", "Ürün Adı",
                              "F/Değiş/Adet", "DT", "Toplam", "indirim", "Adisyon", "Ürün Trans.", "Hesap Trans."}));
        QCOMPARE(t.column(QStringLiteral("ZAMAN")), (QStringList{"11:05:00", "13:40:00", "15:00:00", "16:30:00"}));
        QCOMPARE(t.column(QStringLiteral("GUN")), QStringList(4, QStringLiteral("12.12.2026")));
        // Four rows today but three products, as the table transfer has none; one row each carries
        // an item or a bill transfer text.
        QCOMPARE(t.footers(), (QStringList{"3", "2,5", "1", "1"}));
        // Column 7 is "Not" in the caption list above; the journal can be read but not typed over.
        QVERIFY(!t.w.list()->gridModel()->flags(t.w.list()->gridModel()->index(0, 7)).testFlag(Qt::ItemIsEditable));
        QVERIFY2(jux::test::touchProblems(&t.w).isEmpty(), qPrintable(jux::test::touchProblems(&t.w).join(u'\n')));
        jux::test::saveScreenshot(&t.w, QStringLiteral("bugs_frm"));
    }

    // A picked day lists its rows; a day without rows shows an empty grid
    // with zero totals; "Tümü" lists every row in date order; the next
    // opening is on today again.
    void pickedDayAndAll()
    {
        Window t;
        // Setting the "ara" date also moves "tar" and reloads the grid with that day only.
        t.w.ara->setDate(kToday.addDays(-3));
        QCOMPARE(t.w.tar->date(), kToday.addDays(-3));
        QCOMPARE(t.column(QStringLiteral("URUN_ADI")), QStringList{QStringLiteral("Ayran")});
        // The day before today has no rows; the footers then show zeros, not empty texts.
        t.w.ara->setDate(kToday.addDays(-1));
        QCOMPARE(t.w.list()->rows(), 0);
        QCOMPARE(t.footers(), (QStringList{"0", "0", "0", "0"}));

        // The grid carries exactly one action, the "Tümü" one.
        QCOMPARE(t.w.list()->actions(), QList<QAction *>{t.w.Tm1});
        QCOMPARE(t.w.Tm1->text(), QStringLiteral("Tümü"));
        QTest::mouseClick(t.w.btnTumu, Qt::LeftButton);
        QCOMPARE(t.column(QStringLiteral("GUN")),
                 (QStringList{"09.12.2026", "12.12.2026", "12.12.2026", "12.12.2026", "12.12.2026"}));
        QCOMPARE(t.column(QStringLiteral("ZAMAN")),
                 (QStringList{"20:10:00", "11:05:00", "13:40:00", "15:00:00", "16:30:00"}));
        // With the Ayran row added: 3 + 1 = 4 products and 2.5 + 1 = 3.5 pieces; the transfer
        // counts stay at 1.
        QCOMPARE(t.footers(), (QStringList{"4", "3,5", "1", "1"}));

        // Hiding and showing again puts the date back on today and reloads today's four rows,
        // whatever day was picked before.
        t.w.hide();
        t.w.show();
        QCOMPARE(t.w.ara->date(), kToday);
        QCOMPARE(t.w.list()->rows(), 4);
    }

    // The filter row keeps the rows whose text holds what was typed, by the
    // Turkish rules, and the footer follows; its button shows all again.
    void filterRow()
    {
        Window t;
        GridFilterRow *filters = t.w.cxGrid1->filterRow();
        QVERIFY(filters && filters->isVisible());
        QLineEdit *not_ = filters->edit(t.w.list()->columnOf(QStringLiteral("sebep")));
        QVERIFY(not_);
        // Lowercase "transfer" matches "Transfer", so the filter ignores case.
        QTest::keyClicks(not_, QStringLiteral("transfer"));
        QCOMPARE(t.column(QStringLiteral("sebep")), (QStringList{"Ürün Transfer", "Masa Transfer"}));
        // Only the two transfer rows remain: Köfte gives one product and a sum of 1, the table
        // transfer adds 0.
        QCOMPARE(t.footers(), (QStringList{"1", "1", "1", "1"}));
        // The clear button brings back all of today's rows and the opening footers.
        QTest::mouseClick(filters->clearButton(), Qt::LeftButton);
        QCOMPARE(t.w.list()->rows(), 4);
        QCOMPARE(t.footers(), (QStringList{"3", "2,5", "1", "1"}));
    }

    // Escape closes the viewer.
    void escapeCloses()
    {
        Window t;
        // Hidden first, so exec shows it as a modal and the callback finds it on screen.
        t.w.hide();
        bool shown = false;
        jux::test::whenModal(QStringLiteral("bugs_frm"), [&](QWidget *w) {
            shown = w->isVisible();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        // exec returns only once Escape has closed the modal.
        t.w.exec();
        QVERIFY(shown);
        QVERIFY(!t.w.isVisible());
    }

    // The program's own window, as the start creates it.
    void throughTheProgramsWindows()
    {
        jux::test::DbFixture db{QStringLiteral("demo")};
        // The window comes from the program's own start, not from this file's fixture.
        jux::test::WindowedStart windows{db};
        windows.start(QStringLiteral("DEMO-TERMINAL"), QStringLiteral("Ayşe Kasiyer"));
        // Written after the start but before the viewer opens, so the one Çay row with a count of
        // 3 must be read when the viewer is shown.
        journalRow(db.db(), kToday, QStringLiteral("10:00:00"), QStringLiteral("Iade"), QStringLiteral("Çay"), 3);
        Tbugs_frm &w = *windows.forms.window<Tbugs_frm>(QStringLiteral("bugs_frm"));
        int rows = -1;
        QString sum;
        jux::test::whenModal(QStringLiteral("bugs_frm"), [&](QWidget *) {
            rows = w.list()->rows();
            sum = w.cxGrid1->footer()->text(w.list()->columnOf(QStringLiteral("ADET")));
            // Rows and sum are read while the modal is open, then reject ends exec.
            w.reject();
        });
        w.exec();
        QCOMPARE(rows, 1);
        QCOMPARE(sum, QStringLiteral("3"));
    }
};

JUX_KIOSK_TEST_MAIN(TestBugsFrm)
#include "tst_bugs_frm.moc"
