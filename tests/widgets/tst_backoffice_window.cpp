// JUX_DB_TEST: the demo data set on both engines.
// How every back-office window opens and closes, on touch screens of
// 1024x768 and 1280x1024 without a window manager: it takes its place
// (fitted and centred over the window it opens from, or covering the
// screen), reads what it shows once per opening with its size already
// set, drops its grids' unsaved changes at closing before its own closing
// step, and gives back its native window once hidden. A probe window shows
// the order of the steps; the program's own windows show the same
// opening and closing through their real grids.
#include "backoffice/stock/bugs_frm.h"
#include "backoffice/customers/caritanim_frm.h"
#include "backoffice/cash_desk/kasagiris_frm.h"
#include "backoffice/cash_desk/reeel_frm.h"
#include "backoffice/stock/urunler_frm.h"
#include "backoffice/stock/yazarkasa_frm.h"
#include "widgets/bound_table_model.h"
#include "widgets/data_grid.h"
#include "support/kiosk_screen.h"
#include "support/session_fixture.h"
#include "widgets/backoffice_window.h"

#include <QScreen>
#include <QSqlField>
#include <QSqlRecord>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>

using namespace jux;
using namespace jux::test;

namespace {

// A back-office window that records its own steps: a grid over the
// products, read at each opening and dropped at each closing.
class ProbeWindow : public BackOfficeWindow
{
public:
    explicit ProbeWindow(const WindowStart &start) : BackOfficeWindow(QStringLiteral("probe_frm"), start)
    {
        grid = new DataGrid(QStringLiteral("cxGrid1"), this);
        auto *all = new QVBoxLayout(this);
        all->addWidget(grid);
        cancelOnClose({grid});
    }

    void setSession(Session *session) override
    {
        m_session = session;
        grid->setSource(new BoundTableModel(session->db(), QStringLiteral("Q_ITEMS"), grid));
    }

    BoundTableModel *rows() const { return qobject_cast<BoundTableModel *>(grid->source()); }

    DataGrid *grid = nullptr;
    int opened = 0;
    int closed = 0;
    QSize sizeAtOpening;       // what FormShow saw
    bool dirtyAtClosing = true; // what FormClose saw

protected:
    void FormShow() override
    {
        ++opened;
        sizeAtOpening = size();
        grid->reload();
    }
    void FormClose() override
    {
        ++closed;
        dirtyAtClosing = rows()->isDirty();
    }

private:
    Session *m_session = nullptr;
};

// The window a back-office window opens from: smaller than the screen and
// off its centre, so that centring over it and staying on the screen are
// told apart.
struct Opener
{
    explicit Opener(QScreen *at)
    {
        main.setScreen(at);
        const QRect area = at->availableGeometry();
        main.setGeometry(area.left() + 40, area.top() + 30, area.width() / 2, area.height() / 2);
        main.show();
    }
    QWidget main;
};

QString rect(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where the window lies against where its start says it goes; empty when
// right.
QString misplaced(const BackOfficeWindow *w, const QWidget *over, QScreen *at)
{
    const QRect area = at->availableGeometry();
    const QRect g = w->frameGeometry();
    if (!area.contains(g))
        return QStringLiteral("%1 lies past the screen's %2").arg(rect(g), rect(area));
    switch (w->start().placement) {
    case WindowPlacement::Covering:
        if (w->geometry() != area)
            return QStringLiteral("%1 does not cover %2").arg(rect(w->geometry()), rect(area));
        return {};
    case WindowPlacement::Fitted:
        // No smaller than its controls need, else no larger than it asks.
        if (w->width() > qMax(w->start().size.width(), w->minimumWidth())
            || w->height() > qMax(w->start().size.height(), w->minimumHeight()))
            return QStringLiteral("%1 is larger than it asks").arg(rect(g));
        break;
    case WindowPlacement::Centred:
        break;
    }
    // Centred over the window it opens from, as far as the screen lets it.
    const QPoint off = g.center() - over->frameGeometry().center();
    const bool xRight = qAbs(off.x()) <= 1 || g.left() == area.left() || g.right() == area.right();
    const bool yRight = qAbs(off.y()) <= 1 || g.top() == area.top() || g.bottom() == area.bottom();
    if (!xRight || !yRight)
        return QStringLiteral("%1 is not centred over %2").arg(rect(g), rect(over->frameGeometry()));
    return {};
}

// A change held, not saved, in every grid over a table that has rows.
int holdChanges(QWidget *w)
{
    int held = 0;
    for (DataGrid *g : w->findChildren<DataGrid *>()) {
        auto *rows = qobject_cast<BoundTableModel *>(g->source());
        if (!rows || rows->rowCount() == 0)
            continue;
        for (int c = 0; c < rows->columnCount(); ++c) {
            if (rows->record().field(c).metaType().id() != QMetaType::QString)
                continue;
            rows->setData(rows->index(0, c), QStringLiteral("held"));
            if (rows->isDirty()) {
                ++held;
                break;
            }
        }
    }
    return held;
}

int heldChanges(QWidget *w)
{
    int held = 0;
    for (DataGrid *g : w->findChildren<DataGrid *>())
        if (auto *rows = qobject_cast<BoundTableModel *>(g->source()); rows && rows->isDirty())
            ++held;
    return held;
}

// Hiding clears WA_WState_Created by itself; the window handle stays until
// the window is given back.
bool hasNativeWindow(QWidget *w)
{
    return w->windowHandle() != nullptr;
}

struct Entry
{
    const char *name;
    std::function<BackOfficeWindow *()> make;
    bool grids;   // it lists rows it lets the person edit
};

template <class W>
std::function<BackOfficeWindow *()> maker()
{
    return [] { return new W; };
}

QList<Entry> programWindows()
{
    return {
        {"yazarkasa_frm", maker<Tyazarkasa_frm>(), false},
        {"urunler_frm", maker<Turunler_frm>(), true},
        {"caritanim_frm", maker<Tcaritanim_frm>(), true},
        {"bugs_frm", maker<Tbugs_frm>(), false},
        {"kasagiris_frm", maker<Tkasagiris_frm>(), false},
        {"reeel_frm", maker<Treeel_frm>(), false},
    };
}

} // namespace

class TestBackOfficeWindow : public QObject
{
    Q_OBJECT

private slots:
    // The probe in each placement on either screen: its place, FormShow
    // once per opening with the size already taken, the grid's changes
    // dropped before FormClose, and the native window given back.
    void probe_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("placement");
        QTest::addColumn<QSize>("size");
        const QList<std::tuple<const char *, WindowPlacement, QSize>> starts = {
            {"centred", WindowPlacement::Centred, QSize()},
            {"fitted, smaller than the screens", WindowPlacement::Fitted, QSize(600, 400)},
            {"fitted, larger than 1024x768", WindowPlacement::Fitted, QSize(1200, 900)},
            {"covering", WindowPlacement::Covering, QSize(800, 600)},
        };
        for (int s = 0; s < 2; ++s)
            for (const auto &[name, placement, size] : starts)
                QTest::newRow(qPrintable(QString::fromLatin1(name) + (s == 0 ? QStringLiteral(" 1024x768")
                                                                             : QStringLiteral(" 1280x1024"))))
                    << s << int(placement) << size;
    }

    void probe()
    {
        QFETCH(int, screen);
        QFETCH(int, placement);
        QFETCH(QSize, size);
        QVERIFY2(screen < QGuiApplication::screens().size(), "the test screens are not set up");
        QScreen *at = QGuiApplication::screens().at(screen);
        SessionFixture f(QStringLiteral("demo"));
        Opener opener(at);
        ProbeWindow w({.placement = WindowPlacement(placement), .size = size});
        w.setParent(&opener.main, w.windowFlags());
        w.setSession(&f.s);
        QCOMPARE(w.opened, 0);   // nothing is read before the first opening

        for (int opening = 1; opening <= 2; ++opening) {
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.show();   // shown again while open: no second read
            QCOMPARE(w.opened, opening);
            QCOMPARE(w.closed, opening - 1);
            QVERIFY(w.rows()->rowCount() > 0);
            QCOMPARE(w.sizeAtOpening, w.size());
            const QString wrong = misplaced(&w, &opener.main, at);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            if (WindowPlacement(placement) == WindowPlacement::Fitted)
                QCOMPARE(w.size(), size.boundedTo(at->availableGeometry().size() - QSize(16, 16)));

            QVERIFY(holdChanges(&w) == 1);
            w.reject();
            QCOMPARE(w.closed, opening);
            QVERIFY2(!w.dirtyAtClosing, "the grid still held its change when FormClose ran");
            QVERIFY(hasNativeWindow(&w));   // given back once the hiding is done
            QTRY_VERIFY(!hasNativeWindow(&w));
        }
    }

    // Hidden and shown again before the event loop runs, the window keeps
    // its native window: the release finds it visible.
    void shownAgainKeepsItsWindow()
    {
        SessionFixture f(QStringLiteral("demo"));
        Opener opener(QGuiApplication::screens().at(0));
        ProbeWindow w({.placement = WindowPlacement::Fitted, .size = QSize(600, 400)});
        w.setParent(&opener.main, w.windowFlags());
        w.setSession(&f.s);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.hide();
        w.show();
        QTest::qWait(20);
        QVERIFY(w.isVisible());
        QVERIFY(hasNativeWindow(&w));
        QCOMPARE(w.opened, 2);
        QCOMPARE(w.closed, 1);
    }

    // The program's windows open and close the same way through their real
    // grids.
    void programWindow_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("index");
        const QList<Entry> all = programWindows();
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < all.size(); ++i)
                QTest::newRow(qPrintable(QString::fromLatin1(all.at(i).name)
                                         + (s == 0 ? QStringLiteral(" 1024x768") : QStringLiteral(" 1280x1024"))))
                    << s << i;
    }

    void programWindow()
    {
        QFETCH(int, screen);
        QFETCH(int, index);
        QVERIFY2(screen < QGuiApplication::screens().size(), "the test screens are not set up");
        QScreen *at = QGuiApplication::screens().at(screen);
        const Entry entry = programWindows().at(index);
        SessionFixture f(QStringLiteral("demo"));
        f.s.ctx.pos_ed = QStringLiteral("SALON");
        Opener opener(at);
        std::unique_ptr<BackOfficeWindow> w(entry.make());
        w->setParent(&opener.main, w->windowFlags());
        w->setSession(&f.s);

        for (int opening = 0; opening < 2; ++opening) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            const QString wrong = misplaced(w.get(), &opener.main, at);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            const int held = holdChanges(w.get());
            QVERIFY2(!entry.grids || held > 0, "no grid listed rows at the opening");
            w->reject();
            QCOMPARE(heldChanges(w.get()), 0);
            QTRY_VERIFY(!hasNativeWindow(w.get()));
        }
    }
};

int main(int argc, char *argv[])
{
    QTEST_SET_MAIN_SOURCE_PATH
    return jux::test::runOnTerminalScreens<TestBackOfficeWindow>(argc, argv);
}

#include "tst_backoffice_window.moc"
