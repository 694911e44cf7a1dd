// JUX_DB_TEST: the demo data set on both engines.
// Every window on the screens of touch terminals without a window manager,
// 1024x768 and 1280x1024, with the program's touch entry installed: each
// lies on the screen with nothing cut off at its edges, every control a
// finger uses is at least 40 px high (buttons, ticks, round buttons, fields,
// drop-down rows, list and grid rows, tabs), button captions are whole, and
// the window has a close button of its own that closes it. A date field's
// calendar and a text field's keyboard open on the screen beside their
// field. Screenshots go to build/tests/screenshots/.
#include "backoffice/customers/adisyondokum_frm.h"
#include "backoffice/settings/ayarlar_frm.h"
#include "backoffice/administration/bexo_frm.h"
#include "backoffice/stock/bugs_frm.h"
#include "backoffice/customers/cariislemdetay_frm.h"
#include "backoffice/customers/caritanim_frm.h"
#include "backoffice/settings/clayar_frm.h"
#include "backoffice/reports/costwaste_frm.h"
#include "backoffice/reports/fatura_frm.h"
#include "backoffice/cash_desk/harcama_frm.h"
#include "backoffice/cash_desk/kasagiris1_frm.h"
#include "backoffice/cash_desk/kasagiris_frm.h"
#include "backoffice/cash_desk/kasaislem_frm.h"
#include "backoffice/cash_desk/kasarapor_frm.h"
#include "backoffice/cash_desk/kasiyerdevir_frm.h"
#include "backoffice/settings/merkez_frm.h"
#include "backoffice/reports/raporlar_frm.h"
#include "backoffice/cash_desk/reeel_frm.h"
#include "backoffice/stock/sayim_frm.h"
#include "backoffice/stock/siparis_frm.h"
#include "backoffice/stock/urunler_frm.h"
#include "backoffice/settings/useredit_frm1.h"
#include "backoffice/stock/yazarkasa_frm.h"
#include "mainscreen/anamenu_frm.h"
#include "orders/carisec_frm.h"
#include "orders/dash_frm.h"
#include "orders/kapaliadisyon_frm.h"
#include "orders/yenimasa_frm.h"
#include "orders/yenimusteri_frm.h"
#include "widgets/touch_button.h"
#include "widgets/touch_entry.h"
#include "support/kiosk_screen.h"
#include "support/screenshots.h"
#include "support/session_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QtTest>
#include <functional>
#include <memory>

using namespace jux;
using namespace jux::test;

namespace {

// The fingertip height in pixels, the lower bound for every control a finger uses.
constexpr int kFinger = 40;

// Names a control for a problem message: its class, object name and button caption, its place
// within its window, and its size.
QString where(const QWidget *w)
{
    const auto *b = qobject_cast<const QAbstractButton *>(w);
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    return QStringLiteral("%1 %2 '%3' at %4,%5 %6x%7")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), b ? b->text() : QString())
        .arg(at.x())
        .arg(at.y())
        .arg(w->width())
        .arg(w->height());
}

// A TouchButton judges its own caption. Other non-push buttons pass. A push button fails when any
// caption line, with its mnemonic ampersands removed, is wider than the style's contents area.
bool captionFits(const QAbstractButton *b)
{
    if (const auto *touch = qobject_cast<const TouchButton *>(b))
        return touch->captionFits();
    if (!qobject_cast<const QPushButton *>(b))
        return true;
    QStyleOptionButton option;
    option.initFrom(b);
    const QRect area = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    const QFontMetrics fm(b->font());
    for (const QString &line : b->text().split(u'\n'))
        if (fm.horizontalAdvance(QString(line).remove(u'&')) > area.width())
            return false;
    return true;
}

// Inside a scrolled area a control may lie out of view until scrolled to;
// the area itself is checked.
bool scrolled(const QWidget *w)
{
    // Walks up the parents to the window. Being inside any scroll area's viewport means the
    // control may lawfully lie outside the visible part.
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget()); area && area->viewport() == p)
            return true;
    }
    return false;
}

// Inner parts of composite controls are checked as the control.
bool innerPart(const QWidget *w)
{
    // Parts inside spin boxes, combos, tab bars, item views and headers, and Qt's own "qt_"
    // pieces, are skipped so that their sizes are not blamed on the window.
    const QWidget *p = w->parentWidget();
    return qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p)
           || qobject_cast<const QTabBar *>(p) || qobject_cast<const QAbstractItemView *>(p)
           || qobject_cast<const QHeaderView *>(p) || w->objectName().startsWith(QLatin1String("qt_"));
}

// What keeps the shown window from working by touch on its screen.
QStringList problemsOf(QWidget *window, QScreen *screen)
{
    QStringList problems;
    // Uses the frame geometry, so the title bar and borders must also fit on the screen.
    if (!screen->geometry().contains(window->frameGeometry()))
        problems << QStringLiteral("the window lies past its screen: %1,%2 %3x%4")
                        .arg(window->x())
                        .arg(window->y())
                        .arg(window->width())
                        .arg(window->height());
    // Recursive search. Hidden controls, controls belonging to another window such as a popup, and
    // inner parts are skipped.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != window || innerPart(w))
            continue;
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!scrolled(w) && !window->rect().contains(inWindow))
            problems << where(w) + QStringLiteral(" is cut by the window's edge");
        // Read-only line fields are left out because a finger does not type into them.
        const bool finger = qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)
                            || qobject_cast<QAbstractSpinBox *>(w)
                            || (qobject_cast<QLineEdit *>(w) && !qobject_cast<QLineEdit *>(w)->isReadOnly());
        // Disabled controls are not held to the fingertip height.
        if (finger && w->isEnabled() && w->height() < kFinger)
            problems << where(w) + QStringLiteral(" is lower than a fingertip");
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (!captionFits(b))
                problems << where(w) + QStringLiteral(" cuts its caption");
            const bool round = qobject_cast<QRadioButton *>(b);
            if (round || qobject_cast<QCheckBox *>(b)) {
                // The tick or round mark is measured through the style's indicator metric, since
                // the button itself may be taller than its mark.
                const int side = b->style()->pixelMetric(round ? QStyle::PM_ExclusiveIndicatorHeight
                                                               : QStyle::PM_IndicatorHeight,
                                                         nullptr, b);
                if (side < kFinger)
                    problems << where(w) + QStringLiteral(": its tick is %1 px").arg(side);
            }
        }
        // Only the combo's first popup row is measured, and only when the combo has rows.
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->count() > 0
                                                          && combo->view()->sizeHintForRow(0) < kFinger)
            problems << where(w) + QStringLiteral(": its rows are low");
        if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i) && tabs->tabRect(i).height() < kFinger)
                    problems << where(w) + QStringLiteral(": tab '%1' is %2 px").arg(tabs->tabText(i)).arg(tabs->tabRect(i).height());
        }
        if (auto *table = qobject_cast<QTableView *>(w)) {
            // Only the first five rows are checked, and hidden rows are skipped.
            for (int r = 0; table->model() && r < qMin(table->model()->rowCount(), 5); ++r)
                if (!table->isRowHidden(r) && table->rowHeight(r) < kFinger)
                    problems << where(w) + QStringLiteral(": row %1 is %2 px").arg(r).arg(table->rowHeight(r));
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            if (view->model() && view->model()->rowCount() > 0) {
                // A height of 0 means the first item has no visible place yet, so it is not
                // counted.
                const int h = view->visualRect(view->model()->index(0, 0)).height();
                if (h > 0 && h < kFinger)
                    problems << where(w) + QStringLiteral(": its rows are %1 px").arg(h);
            }
        }
    }
    return problems;
}

// The screen with its windows as drawn, the touch pieces included.
QImage screenImage(QScreen *screen, const QList<QWidget *> &windows)
{
    // The screen size in pixels on dark grey. Each window is drawn at its frame position relative
    // to the screen's corner.
    QImage image(screen->geometry().size(), QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    QPainter p(&image);
    for (QWidget *w : windows) {
        if (w && w->isVisible())
            p.drawPixmap(w->frameGeometry().topLeft() - screen->geometry().topLeft(), w->grab());
    }
    return image;
}

void saveImage(const QImage &image, const QString &name, QScreen *screen, Engine e)
{
    const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    // Written beside the test binary as, for example, window_bexo_frm_touch_1024x768_sqlite.png.
    const QString path = QDir(dir).filePath(QStringLiteral("%1_%2x%3_%4.png")
                                                .arg(name)
                                                .arg(screen->geometry().width())
                                                .arg(screen->geometry().height())
                                                .arg(e == Engine::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres")));
    QVERIFY(image.save(path));
}

struct Entry
{
    QString name;
    std::function<QDialog *(Session &)> make;
    QString closeName;   // the object name of its close button
};

// Builds a window and gives it the session. The caller owns the returned dialog.
template <class W>
std::function<QDialog *(Session &)> maker()
{
    return [](Session &s) {
        auto *w = new W;
        w->setSession(&s);
        return w;
    };
}

// Built in the same order on every call, so an index stored by windows_data finds the same entry
// again in windows().
QList<Entry> allWindows()
{
    // The close button's object name for most windows. The rest name their own.
    const QString kapat = QStringLiteral("btnKapat");
    return {
        {"bexo_frm", maker<Tbexo_frm>(), kapat},
        {"bugs_frm", maker<Tbugs_frm>(), kapat},
        {"yazarkasa_frm", maker<Tyazarkasa_frm>(), kapat},
        {"useredit_frm1", maker<Tuseredit_frm1>(), kapat},
        {"fatura_frm", maker<Tfatura_frm>(), kapat},
        {"harcama_frm", maker<Tharcama_frm>(), kapat},
        {"cariislemdetay_frm", maker<Tcariislemdetay_frm>(), kapat},
        {"kasagiris_frm", maker<Tkasagiris_frm>(), kapat},
        {"kasagiris1_frm", maker<Tkasagiris1_frm>(), kapat},
        {"kasiyerdevir_frm", maker<Tkasiyerdevir_frm>(), kapat},
        {"kasaislem_frm", maker<Tkasaislem_frm>(), kapat},
        {"reeel_frm", maker<Treeel_frm>(), kapat},
        {"kasarapor_frm", maker<Tkasarapor_frm>(), kapat},
        {"raporlar_frm", maker<Traporlar_frm>(), kapat},
        {"costwaste_frm", maker<Tcostwaste_frm>(), kapat},
        {"adisyondokum_frm", maker<Tadisyondokum_frm>(), kapat},
        {"caritanim_frm", maker<Tcaritanim_frm>(), QStringLiteral("btnCikis")},
        {"ayarlar_frm", maker<Tayarlar_frm>(), QStringLiteral("btnCikis")},
        {"urunler_frm", maker<Turunler_frm>(), kapat},
        {"clayar_frm", maker<Tclayar_frm>(), kapat},
        {"merkez_frm", maker<Tmerkez_frm>(), kapat},
        {"siparis_frm", maker<Tsiparis_frm>(), kapat},
        {"sayim_frm", maker<Tsayim_frm>(), kapat},
        {"carisec_frm", maker<Tcarisec_frm>(), kapat},
        {"yenimusteri_frm", maker<Tyenimusteri_frm>(), kapat},
        {"yenimasa_frm", maker<Tyenimasa_frm>(), kapat},
        {"kapaliadisyon_frm", maker<Tkapaliadisyon_frm>(), QStringLiteral("btn1")},
        {"dash_frm", maker<Tdash_frm>(), QStringLiteral("cikis")},
    };
}

} // namespace

class TestWindowScreens : public QObject
{
    Q_OBJECT

private slots:
    // Installs the touch entry once for every test, so fields open their pads as in the program.
    void initTestCase() { TouchEntry::install(); }

    // The main screen, maximised on either screen: its cover fields that
    // open a pad when touched and its page tabs are a fingertip high too.
    void mainScreen_data()
    {
        // An index into the application's screens: 0 is the 1024x768 screen and 1 is the 1280x1024
        // one.
        QTest::addColumn<int>("screen");
        QTest::newRow("1024x768") << 0;
        QTest::newRow("1280x1024") << 1;
    }

    void mainScreen()
    {
        QFETCH(int, screen);
        QVERIFY2(screen < QGuiApplication::screens().size(), "the test screens are not set up");
        QScreen *at = QGuiApplication::screens().at(screen);
        SessionFixture f(QStringLiteral("demo"));
        Tanamenu_frm main(f.s);
        main.setScreen(at);
        // Fills the main screen for the SALON position before it is sized to the area the screen
        // leaves free and shown.
        main.FormShow(QStringLiteral("SALON"));
        main.setGeometry(at->availableGeometry());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QVERIFY(main.kuv_ed->height() >= kFinger && main.ktp->height() >= kFinger);
        const QStringList problems = problemsOf(&main, at);
        // Saved before the checks fail, so a failing run still leaves its picture.
        saveScreenshot(&main, QStringLiteral("window_anamenu_frm"), at, f.dbf.engine());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        main.hide();
    }

    void windows_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("index");
        const QList<Entry> all = allWindows();
        // Every window on both screens: 28 windows × 2 screens = 56 rows, each named like
        // "bexo_frm 1024x768".
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < all.size(); ++i)
                QTest::newRow(qPrintable(all.at(i).name + (s == 0 ? QStringLiteral(" 1024x768") : QStringLiteral(" 1280x1024"))))
                    << s << i;
    }

    void windows()
    {
        QFETCH(int, screen);
        QFETCH(int, index);
        QVERIFY2(screen < QGuiApplication::screens().size(), "the test screens are not set up");
        QScreen *at = QGuiApplication::screens().at(screen);
        const Entry entry = allWindows().at(index);
        SessionFixture f(QStringLiteral("demo"));
        // Position and cashier set as after a login, for windows that read them when shown.
        f.s.ctx.pos_ed = QStringLiteral("SALON");
        f.s.ctx.cash_ed = QStringLiteral("Ayşe Kasiyer");
        // The windows open over the main screen, as in the program.
        QWidget main;
        // A bare full-screen widget stands in place of the main screen beneath the dialog.
        main.setScreen(at);
        main.setGeometry(at->geometry());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Owned here. Deleting the dialog takes it off main's children, and it is destroyed before
        // main.
        std::unique_ptr<QDialog> w(entry.make(f.s));
        // Passing the dialog's own flags keeps it a separate window over main instead of becoming
        // a child drawn inside it.
        w->setParent(&main, w->windowFlags());
        w->setScreen(at);
        w->move(at->geometry().topLeft());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Lets pending layout events run before the sizes are measured.
        QTest::qWait(20);
        QStringList problems = problemsOf(w.get(), at);
        saveScreenshot(w.get(), QStringLiteral("window_") + entry.name, at, f.dbf.engine());
        // Every page of its page controls, each as it shows.
        for (QTabWidget *pages : w->findChildren<QTabWidget *>()) {
            if (!pages->isVisible())
                continue;
            const int first = pages->currentIndex();
            for (int i = 0; i < pages->count(); ++i) {
                if (i == first || !pages->isTabEnabled(i))
                    continue;
                pages->setCurrentIndex(i);
                QTest::qWait(10);
                for (const QString &p : problemsOf(w.get(), at))
                    if (!problems.contains(p))
                        problems << pages->tabText(i) + QStringLiteral(": ") + p;
            }
            pages->setCurrentIndex(first);
        }

        // A date field's calendar, else a text field's keyboard, beside it.
        QWidget *field = nullptr;
        for (QDateEdit *d : w->findChildren<QDateEdit *>())
            if (d->isVisible() && d->isEnabled() && !d->isReadOnly() && !field)
                field = d;
        for (QLineEdit *e : w->findChildren<QLineEdit *>())
            if (!field && e->isVisible() && e->isEnabled() && !e->isReadOnly() && touchKindOf(e) != TouchKind::None
                && !qobject_cast<QAbstractSpinBox *>(e->parentWidget()) && !qobject_cast<QComboBox *>(e->parentWidget())
                && !qobject_cast<QAbstractItemView *>(e->parentWidget()))
                field = e;
        if (field) {
            // A date field is clicked through its inner line field, the part that takes the touch.
            QWidget *target = qobject_cast<QAbstractSpinBox *>(field) ? field->findChild<QLineEdit *>() : field;
            // Clicks 8 px in from the left at half the height, inside the text area.
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, target->height() / 2));
            TouchEntry *touch = TouchEntry::instance();
            QVERIFY2(touch->panel() && touch->panel()->isVisible(), qPrintable(where(field)));
            const QRect panel = touch->panel()->frameGeometry();
            // The pad must lie wholly on the screen and, in global coordinates, must not cover the
            // field it serves.
            QVERIFY2(at->geometry().contains(panel), qPrintable(where(field)));
            const QRect fieldRect(field->mapToGlobal(QPoint(0, 0)), field->size());
            QVERIFY2(!panel.intersects(fieldRect), qPrintable(QStringLiteral("the piece %1,%2 %3x%4 covers ")
                                                                 .arg(panel.x())
                                                                 .arg(panel.y())
                                                                 .arg(panel.width())
                                                                 .arg(panel.height())
                                                             + where(field)));
            QStringList pieceProblems = problemsOf(touch->panel(), at);
            // Only the pad's controls are judged here; its place on the screen was checked just
            // above.
            pieceProblems.removeIf([](const QString &p) { return p.startsWith(QLatin1String("the window lies")); });
            QVERIFY2(pieceProblems.isEmpty(), qPrintable(pieceProblems.join(u'\n')));
            saveImage(screenImage(at, {w.get(), touch->panel()}), QStringLiteral("window_") + entry.name + QStringLiteral("_touch"),
                      at, f.dbf.engine());
            touch->close();
        }

        // A window with a keyboard of its own shows it for its fields: the
        // window still fits, its keys a fingertip high, and they type.
        for (QLineEdit *e : w->findChildren<QLineEdit *>()) {
            if (!e->isVisible() || touchKindOf(e) != TouchKind::None)
                continue;
            QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(8, e->height() / 2));
            auto *own = w->findChild<TouchKeyboard *>();
            QVERIFY(own);
            QTRY_VERIFY(own->isVisible());
            QTest::qWait(20);
            const QString before = e->text();
            // Typing "A" must append it to the field. The text is then put back so that the
            // window's later checks see it unchanged.
            QTest::mouseClick(own->key(QStringLiteral("A")), Qt::LeftButton);
            QCOMPARE(e->text(), before + QStringLiteral("A"));
            e->setText(before);
            const QStringList withKeyboard = problemsOf(w.get(), at);
            saveScreenshot(w.get(), QStringLiteral("window_") + entry.name + QStringLiteral("_keyboard"), at,
                           f.dbf.engine());
            QVERIFY2(withKeyboard.isEmpty(), qPrintable(withKeyboard.join(u'\n')));
            break;
        }

        // The problems from every page are judged only now, after the pad and keyboard checks have
        // run and saved their pictures.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        // Searched for by the object name from the list. It must be visible, enabled and a
        // fingertip high, and clicking it must close the window.
        auto *close = w->findChild<QAbstractButton *>(entry.closeName);
        QVERIFY2(close && close->isVisible() && close->isEnabled() && close->height() >= kFinger,
                 qPrintable(entry.name + QStringLiteral(" has no close button of its own")));
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY2(!w->isVisible(), qPrintable(entry.name + QStringLiteral(" stays open")));
    }
};

int main(int argc, char *argv[])
{
    QTEST_SET_MAIN_SOURCE_PATH
    return jux::test::runOnTerminalScreens<TestWindowScreens>(argc, argv);
}

#include "tst_window_screens.moc"
