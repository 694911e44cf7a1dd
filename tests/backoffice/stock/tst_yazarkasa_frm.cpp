// JUX_DB_TEST: the exchange-rate window on both engines, offscreen on a
// 1024x768 touch screen, through its real grid: rates listed by date, a
// rate typed into the "Ekle" line and read by the next bill, a change and
// a deletion, and closing with a row not saved yet.
#include "backoffice/stock/yazarkasa_frm.h"
#include "core/db/query.h"
#include "domain/bill_snapshot.h"
#include "widgets/data_grid.h"
#include "widgets/grid_navigator.h"
#include "widgets/grid_panel.h"
#include "widgets/touch_button.h"
#include "support/data_grid_edit.h"
#include "support/grid_edit.h"
#include "support/kiosk_screen.h"
#include "support/open_tables.h"
#include "support/row_texts.h"
#include "support/session_fixture.h"
#include "support/window_checks.h"
#include "support/windowed_start.h"

#include <QtTest>

using namespace jux;
using jux::test::rowsOf;
using jux::test::SessionFixture;

namespace {

const QDate kToday(2026, 12, 12);
constexpr int kEvet = 100;   // the delete question's "Evet"

struct Window
{
    SessionFixture f;
    Tyazarkasa_frm w;

    Window()
    {
        Query(f.db(), QStringLiteral("INSERT INTO kur (kurdate, kisa, ad, tlal, tlsat, ex1) VALUES "
                                     "('2026-12-11', 'USD', 'Dolar', 34.8, 35.1, 'x'), "
                                     "('2026-12-10', 'EUR', 'Euro', 36.9, 37.25, 'y')"))
            .exec();
        w.setSession(&f.s);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }

    DataGrid *grid() { return w.list(); }

    void type(int row, const QString &field, const QString &text)
    {
        jux::test::typeIntoGrid(grid(), row, field, text);
    }
    void pickDate(int row, const QDate &day) { jux::test::pickGridDate(grid(), row, QStringLiteral("kurdate"), day); }
    QStringList shown(const QString &field) { return jux::test::gridTexts(grid(), field); }

    QList<QStringList> stored()
    {
        return rowsOf(f.db(), QStringLiteral("SELECT * FROM kur ORDER BY auto_no"), {"kisa", "tlal", "tlsat"});
    }
};

} // namespace

class TestYazarkasaFrm : public QObject
{
    Q_OBJECT

private slots:
    // The rates by date, the four columns, the "Ekle" line first; the
    // window fits the touch screen, centred.
    void showsTheRates()
    {
        Window t;
        QCOMPARE(t.w.windowTitle(), QStringLiteral("Kur Girisi"));
        QCOMPARE(jux::test::gridCaptions(t.grid()), (QStringList{"Tarih", "Döviz Adı", "Alış Fiyatı", "Satış Fiyatı"}));
        QCOMPARE(t.grid()->model()->data(t.grid()->model()->index(0, 0)).toString(), QStringLiteral("Ekle"));
        QCOMPARE(t.shown(QStringLiteral("kurdate")), (QStringList{"10.12.2026", "11.12.2026"}));
        QCOMPARE(t.shown(QStringLiteral("tlsat")), (QStringList{"37,25", "35,1"}));
        QCOMPARE(t.w.cxGrid1->navigator()->info(), QStringLiteral("Kayıt 1 / 2"));
        QVERIFY2(jux::test::touchProblems(&t.w).isEmpty(), qPrintable(jux::test::touchProblems(&t.w).join(u'\n')));
        jux::test::saveScreenshot(&t.w, QStringLiteral("yazarkasa_frm"));
        Tyazarkasa_frm other;
        other.setSession(&t.f.s);
        QVERIFY(jux::test::offCentre(other) < 4);
    }

    // Today's rate typed into "Ekle": stored as numbers, shown in its date
    // place, and read by the next bill; a day without a rate has none.
    void rateForTodayReachesTheBill()
    {
        Window t;
        jux::test::occupyTable(t.f.db(), QStringLiteral("SALON"), QStringLiteral("1"), 1);
        auto rates = [&] {
            QStringList out;
            for (const ExchangeRate &r :
                 readBillSnapshot(t.f.db(), QStringLiteral("SALON"), QStringLiteral("1"), QStringLiteral("T"), kToday).kurlar)
                out << r.kisa + u'=' + QString::number(r.tlsat);
            return out;
        };
        QCOMPARE(rates(), QStringList());
        t.type(-1, QStringLiteral("kisa"), QStringLiteral("EUR"));
        QTRY_COMPARE(t.grid()->currentRow(), 0);
        t.type(0, QStringLiteral("tlal"), QStringLiteral("37,9"));
        t.type(0, QStringLiteral("tlsat"), QStringLiteral("38.4512"));
        // Last: the rows follow their dates, the new one among them.
        t.pickDate(0, kToday);
        QTest::mouseClick(t.w.cxGrid1->navigator()->button(GridNavigator::Post), Qt::LeftButton);
        QVERIFY(t.f.prompts.taskDialogs.isEmpty());
        QCOMPARE(t.stored().last(), (QStringList{"kisa=EUR", "tlal=37.9", "tlsat=38.4512"}));
        QCOMPARE(t.shown(QStringLiteral("kurdate")), (QStringList{"10.12.2026", "11.12.2026", "12.12.2026"}));
        QCOMPARE(t.shown(QStringLiteral("tlsat")).last(), QStringLiteral("38,4512"));
        QCOMPARE(rates(), QStringList{QStringLiteral("EUR=38.4512")});
    }

    // A rate changed and another deleted in the grid.
    void changeAndDelete()
    {
        Window t;
        t.type(1, QStringLiteral("tlsat"), QStringLiteral("35.2"));
        QTest::mouseClick(t.w.cxGrid1->navigator()->button(GridNavigator::Post), Qt::LeftButton);
        t.grid()->setCurrentRow(0);
        t.f.prompts.taskAnswers.enqueue(kEvet);
        QTest::mouseClick(t.w.cxGrid1->navigator()->button(GridNavigator::Delete), Qt::LeftButton);
        QCOMPARE(t.stored(), (QList<QStringList>{{"kisa=USD", "tlal=34.8", "tlsat=35.2"}}));
        QCOMPARE(t.grid()->rows(), 1);
    }

    // Closing saves a row typed and not saved yet; a row the database
    // refuses keeps the window open until it is cancelled.
    void closingSavesOrKeeps()
    {
        Window t;
        t.type(-1, QStringLiteral("kisa"), QStringLiteral("GBP"));
        QTRY_COMPARE(t.grid()->currentRow(), 0);
        t.type(0, QStringLiteral("tlsat"), QStringLiteral("44.1"));
        t.w.reject();
        QVERIFY(!t.w.isVisible());
        QCOMPARE(t.stored().last(), (QStringList{"kisa=GBP", "tlal=0", "tlsat=44.1"}));

        // A text that is no number is told as it is typed and never
        // reaches the row: nothing to save, the window closes.
        t.w.show();
        QCOMPARE(t.grid()->rows(), 3);
        t.type(0, QStringLiteral("tlal"), QStringLiteral("abc"));
        QCOMPARE(t.f.prompts.messages, QStringList{QStringLiteral("Girilen Değer Sayı Değil: abc")});
        QVERIFY(!t.grid()->isEditing());
        t.w.reject();
        QVERIFY(!t.w.isVisible());
        QCOMPARE(t.stored().size(), 3);
        QCOMPARE(t.stored().last(), (QStringList{"kisa=GBP", "tlal=0", "tlsat=44.1"}));
    }

    // The program's own window, as the start creates it.
    void throughTheProgramsWindows()
    {
        jux::test::DbFixture db{QStringLiteral("demo")};
        jux::test::WindowedStart windows{db};
        windows.start(QStringLiteral("DEMO-TERMINAL"), QStringLiteral("Ayşe Kasiyer"));
        Tyazarkasa_frm &w = *windows.forms.window<Tyazarkasa_frm>(QStringLiteral("yazarkasa_frm"));
        QString line;
        jux::test::whenModal(QStringLiteral("yazarkasa_frm"), [&](QWidget *) {
            line = w.list()->model()->data(w.list()->model()->index(0, 0)).toString();
            w.reject();
        });
        w.exec();
        QCOMPARE(line, QStringLiteral("Ekle"));
    }
};

JUX_KIOSK_TEST_MAIN(TestYazarkasaFrm)
#include "tst_yazarkasa_frm.moc"
