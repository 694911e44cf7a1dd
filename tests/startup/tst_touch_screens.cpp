// JUX_DB_TEST: the demo data set on both engines.
// The windows a person meets first, on the screens of touch terminals
// without a window manager: 1024x768 and 1280x1024. Every button lies on
// the screen and is a fingertip high, captions and list texts are not cut,
// dialogs sit centred over the window that asks. Screenshots of each
// window go to build/tests/screenshots/.
#include "app/windowed_prompts.h"
#include "core/db/query.h"
#include "core/session/session.h"
#include "domain/dikkat.h"
#include "domain/table_load.h"
#include "mainscreen/anamenu_frm.h"
#include "mainscreen/table_map_view.h"
#include "orders/carisec_frm.h"
#include "orders/ekle_frm.h"
#include "orders/hesap_frm.h"
#include "orders/hesapbol_frm.h"
#include "orders/hizlihesap_frm.h"
#include "orders/mars_frm.h"
#include "orders/oz_ekle_frm.h"
#include "orders/tile_list.h"
#include "startup/login_frm.h"
#include "startup/sifresor_frm.h"
#include "widgets/task_dialog_window.h"
#include "widgets/touch_button.h"
#include "widgets/window_caption.h"
#include "support/kiosk_screen.h"
#include "support/session_fixture.h"
#include "support/when_modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

using namespace jux;
using jux::test::SessionFixture;
using jux::test::whenModal;

namespace {

// Maps the widget's top-left corner to screen coordinates and keeps its size, so the rectangle can
// be compared with a screen's geometry or with another window's frame.
QRect globalRect(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Builds the text shown when a check fails: object name, the caption for buttons (empty for other
// widgets), then global position and size, so a failing widget can be found on the saved
// screenshot.
QString where(const QWidget *w)
{
    return QStringLiteral("%1 '%2' at %3,%4 %5x%6")
        .arg(w->objectName(), qobject_cast<const QAbstractButton *>(w) ? qobject_cast<const QAbstractButton *>(w)->text()
                                                                       : QString())
        .arg(globalRect(w).x())
        .arg(globalRect(w).y())
        .arg(w->width())
        .arg(w->height());
}

// A plain button's caption fits on its one line.
bool captionFits(const QPushButton *b)
{
    // A TouchButton decides for itself whether its caption fits, so only plain push buttons are
    // measured here.
    if (const auto *touch = qobject_cast<const TouchButton *>(b))
        return touch->captionFits();
    // The style option is filled from the button's own state so that the contents rectangle
    // reflects its current style, margins and bevel.
    QStyleOptionButton option;
    option.initFrom(b);
    // The contents rectangle is the area left for the caption once the style has taken its frame
    // and padding; the caption is measured against its width, not the button's.
    const QRect area = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    const QFontMetrics fm(b->font());
    // Each line of a multi-line caption is measured on its own; '&' is dropped because it marks a
    // mnemonic and is not drawn, so "&Tamam" is measured as "Tamam".
    for (const QString &line : b->text().split(u'\n'))
        if (fm.horizontalAdvance(QString(line).remove(u'&')) > area.width())
            return false;
    // An empty caption splits into one empty line of width 0, which always fits.
    return true;
}

// A list's text fits its cell: wrapped within the column, within the row.
bool cellFits(const QTableWidget *t, int row, int column)
{
    // A missing item, an empty text and a hidden column count as fitting, so empty cells never
    // fail the check.
    const QTableWidgetItem *item = t->item(row, column);
    if (!item || item->text().isEmpty() || t->isColumnHidden(column))
        return true;
    // The cell shrinks by 3 pixels on each side and 1 above and below, the room the text really
    // gets inside the grid lines.
    const QRect cell = t->visualItemRect(item).adjusted(3, 1, -3, -1);
    // A cell without a font of its own is drawn in the list's.
    const QFontMetrics fm(item->data(Qt::FontRole).isValid() ? item->font() : t->font());
    // Measuring with word wrap inside the cell's width gives the height the wrapped text needs; a
    // single word wider than the cell pushes the width past it.
    const QRect need = fm.boundingRect(cell, Qt::TextWordWrap | Qt::AlignLeft, item->text());
    // Both sides must hold: a text that wraps onto more lines than the row is tall fails just as a
    // word that overflows the width does.
    return need.width() <= cell.width() && need.height() <= cell.height();
}

} // namespace

// Runs the layout checks once per terminal screen in screens(), and checks the task dialog's
// expander on its own; every check fails with a message from where() that names the widget.
class TestTouchScreens : public QObject
{
    Q_OBJECT

private:
    // Pairs a screen with its size written as "WIDTHxHEIGHT", which becomes part of each
    // screenshot's file name.
    struct Screen
    {
        // Stays null when the requested screen does not exist; screens() fails on that.
        QScreen *screen = nullptr;
        QString size;
    };

    // Indices follow QGuiApplication::screens(); an index past the end returns an empty Screen,
    // whose null pointer stops the test at its first check.
    static Screen screenNo(int index)
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        if (index >= screens.size())
            return {};
        QScreen *s = screens.at(index);
        // The size is taken from the full geometry, so a 1024x768 screen gives "1024x768", the
        // same text as the data row's name.
        return {s, QStringLiteral("%1x%2").arg(s->geometry().width()).arg(s->geometry().height())};
    }

    static void save(QWidget *w, const QString &name, const Screen &at, Engine e)
    {
        // Screenshots go to a "screenshots" folder beside the test executable; mkpath creates it
        // on first use and does nothing if it exists.
        const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
        QDir().mkpath(dir);
        // For example the login window on the first screen with SQLite becomes
        // "login_1024x768_sqlite.png"; any engine other than SQLite is written as "postgres".
        const QString path = QDir(dir).filePath(QStringLiteral("%1_%2_%3.png")
                                                    .arg(name, at.size,
                                                         e == Engine::Sqlite ? QStringLiteral("sqlite")
                                                                             : QStringLiteral("postgres")));
        // A failing QVERIFY here only leaves this helper, but the test is still marked failed.
        QVERIFY(w->grab().save(path));
        qInfo("screenshot: %s", qPrintable(path));
    }

    // Every button of the window on the screen, a fingertip high, its
    // caption whole; every list row a fingertip high, its texts whole.
    static void checkTouchTargets(QWidget *window, QScreen *screen)
    {
        // The whole screen geometry is used here, while screens() places windows in the available
        // geometry.
        const QRect area = screen->geometry();
        // frameGeometry includes any window frame, so a decorated window must fit with its frame.
        QVERIFY2(area.contains(window->frameGeometry()), qPrintable(where(window)));
        // Counts the buttons actually checked; a window with none visible fails below, which
        // catches a window that never laid out its buttons.
        int buttons = 0;
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
            // Hidden buttons and buttons of another top-level window, such as a child dialog, are
            // left for the check of their own window.
            if (!b->isVisible() || b->window() != window)
                continue;
            ++buttons;
            QVERIFY2(area.contains(globalRect(b)), qPrintable(where(b)));
            // 40 pixels is the fingertip size used for every touch target in this test, in both
            // height and width.
            QVERIFY2(b->height() >= 40 && b->width() >= 40, qPrintable(where(b)));
            // A tick box or round button is hit by its tick, not its text.
            const bool round = qobject_cast<QRadioButton *>(b);
            // For radio buttons and check boxes the style's indicator must itself be 40 by 40,
            // since only the indicator reacts reliably to a finger.
            if (round || qobject_cast<QCheckBox *>(b)) {
                const QStyle *st = b->style();
                QVERIFY2(st->pixelMetric(round ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                                         nullptr, b) >= 40
                             && st->pixelMetric(round ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight,
                                                nullptr, b) >= 40,
                         qPrintable(where(b) + QStringLiteral(": its tick is small")));
            }
            if (auto *push = qobject_cast<QPushButton *>(b))
                QVERIFY2(captionFits(push), qPrintable(where(b)));
        }
        QVERIFY(buttons > 0);
        // Tables get three checks: header captions whole, every row 40 pixels high, and every
        // cell's text inside its cell.
        for (QTableWidget *t : window->findChildren<QTableWidget *>()) {
            if (!t->isVisible())
                continue;
            const QHeaderView *header = t->horizontalHeader();
            // The header margin is doubled because it is left on both sides of a section's
            // caption.
            const int headerMargin = 2 * t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            // The loop stops at once when the header is hidden, so a table without a visible
            // header skips the caption check.
            for (int c = 0; c < t->columnCount() && header->isVisible(); ++c) {
                const QTableWidgetItem *head = t->horizontalHeaderItem(c);
                if (t->isColumnHidden(c) || !head)
                    continue;
                // For example a section of 120 pixels with a margin of 2 times 4 leaves at most
                // 112 pixels for its caption.
                QVERIFY2(QFontMetrics(header->font()).horizontalAdvance(head->text()) + headerMargin
                             <= header->sectionSize(c),
                         qPrintable(where(t) + QStringLiteral(": header ") + head->text() + QStringLiteral(" is cut")));
            }
            // Every row is checked, including rows scrolled out of view.
            for (int r = 0; r < t->rowCount(); ++r) {
                QVERIFY2(t->rowHeight(r) >= 40, qPrintable(where(t)));
                for (int c = 0; c < t->columnCount(); ++c)
                    QVERIFY2(cellFits(t, r, c), qPrintable(where(t) + u' ' + t->item(r, c)->text()));
            }
        }
        // List rows are measured by their drawn rectangle, which depends on the item's size hint
        // and the view's font.
        for (QListWidget *l : window->findChildren<QListWidget *>()) {
            if (!l->isVisible())
                continue;
            for (int r = 0; r < l->count(); ++r)
                QVERIFY2(l->visualItemRect(l->item(r)).height() >= 40, qPrintable(where(l)));
        }
        // Only top-level items are checked; child rows of a tree are not measured.
        for (QTreeWidget *tree : window->findChildren<QTreeWidget *>()) {
            if (!tree->isVisible())
                continue;
            for (int r = 0; r < tree->topLevelItemCount(); ++r)
                QVERIFY2(tree->visualItemRect(tree->topLevelItem(r)).height() >= 40, qPrintable(where(tree)));
        }
        // The rows a drop-down list opens.
        for (QComboBox *combo : window->findChildren<QComboBox *>()) {
            // The first row's size hint stands for the popup's rows; an empty drop-down is skipped
            // because it has no row to measure.
            if (combo->isVisible() && combo->count() > 0)
                QVERIFY2(combo->view()->sizeHintForRow(0) >= 40, qPrintable(where(combo)));
        }
        // The ticks of list rows, where a list has any.
        for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
            // Only views whose model holds check states somewhere are checked, found by hasTicks.
            if (!view->isVisible() || !hasTicks(view))
                continue;
            QVERIFY2(view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view) >= 40
                         && view->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, view) >= 40,
                     qPrintable(where(view) + QStringLiteral(": its ticks are small")));
        }
    }

    // Scans every cell of the model until one holds a CheckStateRole value; a view without a
    // model, or with no such value, has no ticks.
    static bool hasTicks(const QAbstractItemView *view)
    {
        const QAbstractItemModel *m = view->model();
        for (int r = 0; m && r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->data(m->index(r, c), Qt::CheckStateRole).isValid())
                    return true;
        return false;
    }

    // Shows `dialog` modally in front of `over`, which has asked for it, and
    // runs `checks` while it is open; then the dialog closes. `show` opens
    // it the way its callers do, exec() when there is none.
    static void openOver(QDialog &dialog, QWidget &over, const std::function<void()> &checks,
                         const std::function<void()> &show = {})
    {
        // The window the dialog belongs to is made active first and its events processed, so the
        // dialog opens over it as it would for a person.
        over.activateWindow();
        QCoreApplication::processEvents();
        // Records whether the dialog was visible when the checks ran; a dialog that never showed
        // fails the QVERIFY after it returns.
        bool shown = false;
        // The zero-delay timer fires once the dialog's own event loop runs; it is tied to the
        // dialog, so it is dropped if the dialog goes away first.
        QTimer::singleShot(0, &dialog, [&] {
            shown = dialog.isVisible();
            checks();
            // Rejecting ends the modal loop, so exec() or the custom show function returns and the
            // test goes on.
            dialog.reject();
        });
        if (show)
            show();
        else
            dialog.exec();
        QVERIFY(shown);
    }

    // A window's caption shows inside it, with what it works on.
    static void checkCaption(QWidget *window, WindowCaption *strip, const QString &detail)
    {
        // The caption strip must exist and be visible; the window's object name tells which window
        // lacked it.
        QVERIFY2(strip && strip->isVisible(), qPrintable(window->objectName()));
        // The strip repeats the window title, because windows without a window manager get no
        // title bar.
        QCOMPARE(strip->text(), window->windowTitle());
        QCOMPARE(strip->detail(), detail);
    }

    static void checkCentredOver(QWidget *dialog, QWidget *over)
    {
        // Compares frame centres; for example a dialog centred at 512,384 over a window centred at
        // 511,385 gives 1,-1 and passes, while 3 pixels off in either direction fails.
        const QPoint d = dialog->frameGeometry().center() - over->frameGeometry().center();
        QVERIFY2(qAbs(d.x()) <= 2 && qAbs(d.y()) <= 2,
                 qPrintable(QStringLiteral("%1 is %2,%3 off the centre of %4")
                                .arg(dialog->objectName()).arg(d.x()).arg(d.y()).arg(over->objectName())));
    }

    // The demo's main hall with 20 tables, some of them busy.
    static void twentyTables(Database &db)
    {
        // Adds tables 17 to 20 to SALON with their number as the sort order; the main screen check
        // later expects 20 cells in the hall.
        for (int i = 17; i <= 20; ++i)
            Query(db, QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, sira) VALUES ('SALON', :m, :s)"))
                .bind(QStringLiteral("m"), QString::number(i))
                .bind(QStringLiteral("s"), i)
                .exec();
        // Each entry is table, waiter, subtotal and the printed flag; amounts from 0 up to
        // 1234567.5 test that the map's texts fit at every width.
        const QList<std::tuple<const char *, const char *, double, int>> busy = {
            {"2", "Mehmet Garson", 1245.5, 0}, {"5", "Zeynep Garson", 86, 1}, {"9", "Mehmet Garson", 12345.75, 0},
            {"12", "Zeynep Garson", 1234567.5, 1}, {"14", "BLOKE", 0, 0}, {"20", "Zeynep Garson", 40, 0}};
        // The update binds the table number as text, matching the Masa column that the inserts
        // above fill with strings.
        for (const auto &[masa, waiter, subtotal, printed] : busy)
            Query(db, QStringLiteral("UPDATE Q_master_table SET waiter = :w, subtotal = :s, adisyaz = :p, "
                                     "gelissaat = '12:00:00' WHERE hall_name = 'SALON' AND Masa = :m"))
                .bind(QStringLiteral("w"), QString::fromLatin1(waiter))
                .bind(QStringLiteral("s"), subtotal)
                .bind(QStringLiteral("p"), printed)
                .bind(QStringLiteral("m"), QString::fromLatin1(masa))
                .exec();
        // Seven single lines on table 2; with the large line below it has 8, which the line list
        // check in screens() expects.
        for (const char *name : {"Mercimek Çorbası", "Adana Kebap", "Künefe", "Ayran", "Türk Kahvesi", "Çoban Salata",
                                 "Ezogelin Çorbası"})
            Query(db, QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteAdi, ozellik, adet, total, "
                                     "sip_time, yaz, waiter) VALUES ('SALON', '2', :n, 'az pişmiş', 1, 120, "
                                     "'12:05:00', 0, 'Mehmet Garson')"))
                .bind(QStringLiteral("n"), QString::fromUtf8(name))
                .exec();
        // A set menu's choice for the soups: the options window's drop-down.
        Query(db, QStringLiteral("INSERT INTO Q_Items_D_Urun (KODU, ADI, GRUP) VALUES ('D001', 'Ekmek', 'Çorbalar')"))
            .exec();
        // A large line: its amount must stay whole, the names beside it readable.
        Query(db, QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteAdi, ozellik, adet, total, "
                                 "sip_time, yaz, waiter) VALUES ('SALON', '2', 'Kuzu Tandır', '', 125, 1234567.5, "
                                 "'12:10:00', 1, 'Zeynep Garson')"))
            .exec();
        // Table 3 has lines waiting for the kitchen: "Son Eklenenler".
        for (const char *name : {"Mercimek Çorbası", "İskender Kebap D", "Fıstıklı Katmer", "Türk Kahvesi"})
            Query(db, QStringLiteral("INSERT INTO Q_master_delete (hall_name, masa, ReceteAdi, ozellik, adet, total, "
                                     "gndr) VALUES ('SALON', '3', :n, 'az şekerli', 2, 240, 'gonder')"))
                .bind(QStringLiteral("n"), QString::fromUtf8(name))
                .exec();
    }

private slots:
    // The expander shows only where the dialog has more to say than its
    // instruction and content already do.
    void expanderOnlyForFurtherText_data()
    {
        // Each row gives the dialog's instruction, content and further text, and whether an
        // expander should appear.
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("expanded");
        QTest::addColumn<bool>("expander");
        QTest::newRow("none") << "Ürün Seçiniz " << "Hiç Bir Ürün Seçilmedi" << "" << false;
        // Text made only of blanks counts as no further text.
        QTest::newRow("blanks only") << "Ürün Kalmadı" << "" << "  " << false;
        QTest::newRow("the instruction again") << "Blokeli Masa" << "Blokeli Masa" << "Blokeli Masa" << false;
        // Further text that differs from the content only by a trailing blank counts as the
        // content again.
        QTest::newRow("the content again") << "KREDI YETERSIZ" << "Kredi Bakiye Yetersiz" << "Kredi Bakiye Yetersiz "
                                           << false;
        QTest::newRow("further text") << "10 dan Fazla Girdiniz" << "İşleme Devam Etmek istiyormusunuz ?"
                                      << "Devam Etmek İçin Onaylayınız" << true;
    }

    void expanderOnlyForFurtherText()
    {
        QFETCH(QString, instruction);
        QFETCH(QString, content);
        QFETCH(QString, expanded);
        QFETCH(bool, expander);
        // The dialog is built through dikkat and its window constructed but not shown; the
        // expander button and its label are found only by object name.
        TaskDialog d = dikkat(TaskDialog::Icon::Warning, instruction, content, expanded);
        TaskDialogWindow window(d);
        // Both the "expand" button and the "expandedText" label must appear together, or neither.
        QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("expand")) != nullptr, expander);
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("expandedText")) != nullptr, expander);
    }

    void screens_data()
    {
        // The row value is an index into the application's screens, set up by the main function as
        // two side-by-side terminals.
        QTest::addColumn<int>("screen");
        QTest::newRow("1024x768") << 0;
        QTest::newRow("1280x1024") << 1;
    }

    void screens()
    {
        QFETCH(int, screen);
        const Screen at = screenNo(screen);
        QVERIFY2(at.screen, "the test screens are not set up");
        // The available geometry is where windows are placed and what the main screen and order
        // entry must cover exactly.
        const QRect area = at.screen->availableGeometry();

        // The session runs on the demo data set; 20 tables and their lines are added before any
        // window opens.
        SessionFixture f(QStringLiteral("demo"));
        Engine engine = f.dbf.engine();
        twentyTables(f.db());
        // The terminal name and cashier appear in the windows' texts and screenshots.
        f.s.ctx.lblpcadi = QStringLiteral("DEMO-TERMINAL");
        f.s.ctx.cash_ed = QStringLiteral("Ayşe Kasiyer");

        // The login keypad, centred on its screen.
        {
            // The login form gets an empty callback, so a successful login would do nothing
            // further in this test.
            Tlogin_frm login(f.s, [] {});
            login.terminalSerial = QStringLiteral("DEMO-TERMINAL");
            // The form is placed at the screen's corner and must then centre itself; the offset
            // check below allows 2 pixels.
            login.setScreen(at.screen);
            login.move(area.topLeft());
            login.show();
            QCoreApplication::processEvents();
            checkTouchTargets(&login, at.screen);
            const QPoint off = login.frameGeometry().center() - area.center();
            QVERIFY(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2);
            save(&login, QStringLiteral("login"), at, engine);

            // A wrong code is told over the keypad's entry, where the
            // person looks, not in a corner of the screen.
            QTest::mouseClick(login.findChild<QPushButton *>(QStringLiteral("btnYedi")), Qt::LeftButton);
            QTest::mouseClick(login.btnGiris, Qt::LeftButton);
            QWidget *notice = login.AdvAlertWindow1;
            QVERIFY(notice->isVisible());
            // The alert must lie inside the login window, be horizontally centred within 2 pixels
            // and overlap the code entry, so it sits where the person is looking.
            QVERIFY2(login.frameGeometry().contains(notice->frameGeometry()), qPrintable(where(notice)));
            QVERIFY(qAbs(notice->frameGeometry().center().x() - login.frameGeometry().center().x()) <= 2);
            QVERIFY(notice->frameGeometry().intersects(globalRect(login.sifre_ed)));
            // The alert is a top-level window of its own that lets input pass through, so the
            // keypad under it stays usable.
            QCOMPARE(notice->window(), notice);
            QVERIFY(notice->windowFlags() & Qt::WindowTransparentForInput);
        }

        // The main screen covers its screen; every column of the map is in
        // reach, the line list shows six lines at least.
        Tanamenu_frm main(f.s);
        // The main screen's end action is replaced with nothing, so closing or ending it does not
        // end the test run.
        main.endProcess = [] {};
        main.setScreen(at.screen);
        main.move(area.topLeft());
        main.FormShow(QStringLiteral("SALON"));
        main.show();
        main.activateWindow();
        QCoreApplication::processEvents();
        // The main screen must cover the available area exactly, with no gap and no overlap.
        QCOMPARE(main.geometry(), area);
        QCOMPARE(main.grid->map().cells.size(), 20);
        // Picking table 2 loads its lines: the 7 single lines plus the large line make 8 rows.
        main.gridClickCell(QStringLiteral("2"));
        QCoreApplication::processEvents();
        QCOMPARE(main.grdSatirlar->rowCount(), 8);
        checkTouchTargets(&main, at.screen);
        // The last column of the map must either fit in the scroll area's viewport or be reachable
        // through a visible horizontal scroll bar.
        const auto *scroll = qobject_cast<QScrollArea *>(main.masalar);
        const QRect lastColumn = main.grid->cellRect(main.grid->map().columns - 1);
        QVERIFY2(lastColumn.right() < scroll->viewport()->width() || scroll->horizontalScrollBar()->isVisible(),
                 "the map's last column is out of reach");
        // The first text line of each cell is the table code; its drawn bottom must be at or above
        // the cell's vertical centre.
        for (int i = 0; i < main.grid->map().cells.size(); ++i) {
            // The code stands in the upper half of its cell: a window open
            // over the map leaves the top of the cells in sight.
            const QList<TableMapView::TextLine> lines = main.grid->cellText(i);
            if (!lines.isEmpty()) {
                const TableMapView::TextLine &code = lines.first();
                const QRect drawn = QFontMetrics(code.font).boundingRect(code.rect, code.flags, code.text);
                QVERIFY2(drawn.bottom() <= main.grid->cellRect(i).center().y(), qPrintable(code.text));
            }
        }
        // Every text line of every cell must fit its rectangle in width and use at least the map's
        // readable point size.
        for (int i = 0; i < main.grid->map().cells.size(); ++i)
            for (const TableMapView::TextLine &line : main.grid->cellText(i))
                QVERIFY2(QFontMetrics(line.font).horizontalAdvance(line.text) <= line.rect.width()
                             && line.font.pointSize() >= TableMapView::kReadablePoints,
                         qPrintable(QStringLiteral("%1 at %2 pt").arg(line.text).arg(line.font.pointSize())));
        // Six rows of 40 pixels need 240 pixels of viewport; a smaller list fails with its actual
        // height in the message.
        QVERIFY2(main.grdSatirlar->viewport()->height() >= 6 * 40,
                 qPrintable(QString::number(main.grdSatirlar->viewport()->height())));
        save(&main, QStringLiteral("main_screen"), at, engine);
        // The management page is checked and saved on its own, then the first page is restored for
        // the windows that follow.
        main.AdvOfficePager2->setCurrentWidget(main.syonet);
        QCoreApplication::processEvents();
        checkTouchTargets(&main, at.screen);
        save(&main, QStringLiteral("main_screen_yonetim"), at, engine);
        main.AdvOfficePager2->setCurrentIndex(0);

        // Order entry in front of the main screen, a group open.
        f.s.ctx.masano = QStringLiteral("3");
        f.s.ctx.aktif_garson = QStringLiteral("Mehmet Garson");
        Tekle_frm order;
        order.setSession(&f.s);
        order.show();
        QCoreApplication::processEvents();
        QCOMPARE(order.geometry(), area);
        QCOMPARE(order.cxGrid1->rowCount(), 4);
        checkTouchTargets(&order, at.screen);
        checkCaption(&order, order.captionStrip, tableCaption(QStringLiteral("SALON"), QStringLiteral("3")));
        save(&order, QStringLiteral("order_entry_queue"), at, engine);
        // Opening the soup group and then its first product leaves that group and product in the
        // order model, which the options request is built from.
        const QList<TileButton *> groups = order.AdvSmoothTileList2->visibleTiles();
        QVERIFY(!groups.isEmpty());
        for (TileButton *g : groups)
            if (g->text() == QStringLiteral("Çorbalar"))
                g->click();
        QCoreApplication::processEvents();
        QVERIFY(!order.AdvSmoothTileList1->visibleTiles().isEmpty());
        order.AdvSmoothTileList1->visibleTiles().first()->click();
        QCoreApplication::processEvents();
        checkTouchTargets(&order, at.screen);
        save(&order, QStringLiteral("order_entry"), at, engine);

        // The options window, centred over order entry.
        Toz_ekle_frm options;
        options.setSession(&f.s);
        OptionsRequest request;
        request.hall = QStringLiteral("SALON");
        request.table = QStringLiteral("3");
        request.grup = order.model().edt_grup;
        request.urun = order.model().edt_urun;
        request.fiy = order.model().fiy;
        request.quantity = QStringLiteral("1");
        request.KODU = order.model().KODU;
        OptionsState state;
        bool optionsShown = false;
        order.activateWindow();
        QCoreApplication::processEvents();
        // The zero-delay timer runs the checks once the options loop has started, then confirms
        // with the OK button.
        QTimer::singleShot(0, &options, [&] {
            optionsShown = options.isVisible();
            checkTouchTargets(&options, at.screen);
            checkCentredOver(&options, &order);
            checkCaption(&options, options.captionStrip, order.model().edt_urun);
            save(&options, QStringLiteral("options"), at, engine);
            options.btnTamam->click();
        });
        // If the first timer never closes the window, the 5-second timer rejects it so the test
        // cannot hang.
        QTimer::singleShot(5000, &options, [&] { options.reject(); });
        options.run(request, state);
        QVERIFY(optionsShown);

        // The password pad, centred over order entry, the question inside.
        Tsifresor_frm pad;
        pad.setSession(&f.s);
        bool padShown = false;
        order.activateWindow();
        QCoreApplication::processEvents();
        // Order entry must be the active window, since the pad is expected to centre over it.
        QCOMPARE(QApplication::activeWindow(), &order);
        QTimer::singleShot(0, &pad, [&] {
            padShown = pad.isVisible();
            QCOMPARE(pad.lblSoru->text(), QStringLiteral("Ürün Fiyatı"));
            checkTouchTargets(&pad, at.screen);
            checkCentredOver(&pad, &order);
            save(&pad, QStringLiteral("password_pad"), at, engine);
            pad.btnIptal->click();
        });
        // A 5-second fallback closes the pad if the check callback did not.
        QTimer::singleShot(5000, &pad, [&] { pad.done(QDialog::Rejected); });
        pad.run(501);
        QVERIFY(padShown);
        order.hide();

        // The payment dialog over the main screen, table 2's 1.245,50 split
        // between the card and cash; a message and a question over it.
        f.s.ctx.masano = QStringLiteral("2");
        main.activateWindow();
        QCoreApplication::processEvents();
        Thesap_frm hesap;
        hesap.setSession(&f.s);
        WindowedPrompts windowed;
        bool paymentShown = false;
        QTimer::singleShot(0, &hesap, [&] {
            paymentShown = hesap.isVisible();
            // Keys and rows are pressed by mouse clicks, the way a finger would, so the payment
            // dialog handles them as real input.
            auto press = [&hesap](const char *key) {
                QTest::mouseClick(hesap.findChild<QPushButton *>(QString::fromLatin1(key)), Qt::LeftButton);
            };
            auto pick = [&hesap](int row) {
                const QRect cell = hesap.dbgrd1->visualItemRect(hesap.dbgrd1->item(row, 1));
                QTest::mouseClick(hesap.dbgrd1->viewport(), Qt::LeftButton, {}, cell.center());
            };
            // Row 1 gets 300 typed on the keypad; row 0 then takes the rest: 1245.50 minus 300.00
            // leaves 945.50, shown with a decimal comma.
            pick(1);
            for (const char *key : {"tus3", "tus0", "tus0"})
                press(key);
            pick(0);
            press("btnKalan");
            QCOMPARE(hesap.dbgrd1->item(1, 1)->text(), QStringLiteral("300,00"));
            QCOMPARE(hesap.dbgrd1->item(0, 1)->text(), QStringLiteral("945,50"));
            checkTouchTargets(&hesap, at.screen);
            checkCentredOver(&hesap, &main);
            checkCaption(&hesap, hesap.captionStrip, tableCaption(QStringLiteral("SALON"), QStringLiteral("2")));
            save(&hesap, QStringLiteral("payment_split"), at, engine);

            // A message the payment dialog gives: over it, its text inside,
            // one Turkish button a fingertip high.
            bool messageShown = false;
            // whenModal runs the callback once a modal widget with this object name shows;
            // messageShown proves it ran before message() returned.
            whenModal(QStringLiteral("messageBox"), [&](QWidget *box) {
                messageShown = true;
                checkTouchTargets(box, at.screen);
                checkCentredOver(box, &hesap);
                QCOMPARE(box->findChild<QLabel *>(QStringLiteral("content"))->text(),
                         QStringLiteral("Toplamları Kontrol Ediniz"));
                auto *ok = box->findChild<QPushButton *>(QStringLiteral("command1"));
                QCOMPARE(ok->text(), QStringLiteral("Tamam"));
                QVERIFY(!box->findChild<QPushButton *>(QStringLiteral("expand")));
                save(box, QStringLiteral("message"), at, engine);
                ok->click();
            });
            windowed.message(QStringLiteral("Toplamları Kontrol Ediniz"));
            QVERIFY(messageShown);

            // A question: its title inside, the expander for its further text.
            bool questionShown = false;
            // The question's further text makes the expander appear; after expanding, the dialog
            // must still be centred over the payment dialog.
            whenModal(QStringLiteral("TaskDialog1"), [&](QWidget *question) {
                questionShown = true;
                checkTouchTargets(question, at.screen);
                checkCentredOver(question, &hesap);
                QCOMPARE(question->findChild<WindowCaption *>()->text(), QStringLiteral("DIKKAT"));
                auto *more = question->findChild<QPushButton *>(QStringLiteral("expand"));
                QVERIFY(more);
                more->click();
                QCoreApplication::processEvents();
                checkCentredOver(question, &hesap);
                save(question, QStringLiteral("question"), at, engine);
                question->findChild<QPushButton *>(QStringLiteral("command101"))->click();
            });
            // Clicking "command101" makes the task dialog return 101.
            QCOMPARE(windowed.taskDialog(exitQuestion()), 101);
            QVERIFY(questionShown);
            // Closing the payment dialog from inside its own timer ends its loop before the
            // 20-second fallback.
            hesap.btnKapat->click();
        });
        // A longer fallback than the other dialogs, because the message and the question run
        // inside this dialog's callback.
        QTimer::singleShot(20000, &hesap, [&] { hesap.done(QDialog::Rejected); });
        hesap.run(1245.5);
        QVERIFY(paymentShown);

        // Quick payment and course firing tell the hall and the table, and
        // quick payment the amount it closes.
        f.s.ctx.toplam_ed = 1245.5;
        Thizlihesap_frm quick;
        quick.setSession(&f.s);
        openOver(quick, main, [&] {
            checkTouchTargets(&quick, at.screen);
            checkCentredOver(&quick, &main);
            checkCaption(&quick, quick.captionStrip,
                         tableCaption(QStringLiteral("SALON"), QStringLiteral("2")) + QStringLiteral("   Tutar: 1.245,50"));
            save(&quick, QStringLiteral("quick_payment"), at, engine);
        });
        // Course firing is only checked, not saved as a screenshot.
        Tmars_frm mars;
        mars.setSession(&f.s);
        openOver(mars, main, [&] {
            checkTouchTargets(&mars, at.screen);
            checkCentredOver(&mars, &main);
            checkCaption(&mars, mars.captionStrip, tableCaption(QStringLiteral("SALON"), QStringLiteral("2")));
        });

        // The split bill: the table's lines beside the rows taken, a line
        // of each, the cards and the payable under them.
        Thesapbol_frm split;
        split.setSession(&f.s);
        // Reloading the table's lines fills the session's line list, from which the first line
        // with quantity 1 is taken.
        masa_yenile(f.s);
        const auto single = std::find_if(f.s.ctx.masadetay.begin(), f.s.ctx.masadetay.end(),
                                         [](const OrderLine &l) { return l.adet == 1; });
        QVERIFY(single != f.s.ctx.masadetay.end());
        openOver(split, main, [&] {
            QVERIFY(!split.oku->visibleTiles().isEmpty() && split.oku->visibleTiles().first()->isVisible());
            // The line's position in the session list is used as its row in the table grid.
            split.dbgrdMasa->selectRow(int(single - f.s.ctx.masadetay.begin()));
            // Moving one line across must leave exactly one row in the second grid.
            split.btnAktar->click();
            QCOMPARE(split.dbgrdSanal->rowCount(), 1);
            checkTouchTargets(&split, at.screen);
            checkCentredOver(&split, &main);
            checkCaption(&split, split.captionStrip, tableCaption(QStringLiteral("SALON"), QStringLiteral("2")));
            save(&split, QStringLiteral("split_bill"), at, engine);
        });

        // The customer picker: its letter keys a fingertip wide too.
        Tcarisec_frm picker;
        picker.setSession(&f.s);
        // The picker opens through its own run call, passed as the show function, instead of
        // exec().
        openOver(picker, main, [&] {
            checkTouchTargets(&picker, at.screen);
            checkCentredOver(&picker, &main);
            save(&picker, QStringLiteral("customer_picker"), at, engine);
        }, [&] { picker.run(); });
        // Hiding the main screen leaves nothing on screen before the next data row starts.
        main.hide();
    }
};

// Two screens side by side, as two terminals of the sizes in question; no
// window manager decorates or places anything.
int main(int argc, char *argv[])
{
    // Sets the test source directory before the custom main hands control to the screen setup and
    // the test run.
    QTEST_SET_MAIN_SOURCE_PATH
    return jux::test::runOnTerminalScreens<TestTouchScreens>(argc, argv);
}

#include "tst_touch_screens.moc"
