// JUX_DB_TEST: the stock count window on both engines, offscreen: a count
// started, counted, refused a second time and cancelled.
#include "backoffice/stock/sayim_frm.h"
#include "core/db/query.h"
#include "widgets/data_grid.h"
#include "widgets/grid_footer.h"
#include "widgets/grid_panel.h"
#include "support/session_fixture.h"
#include "support/window_checks.h"

#include <QPushButton>
#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

namespace {

// Window bundles the fixture and the count window. The fixture is declared first, so it is built
// before the window and destroyed after it. The session the window is given therefore lives as
// long as the window.
struct Window
{
    SessionFixture f;
    Tsayim_frm w;

    Window()
    {
        // Two MUTFAK movements with nothing going out, so the expected quantities stored later are
        // simply the Giren values 12 and 5.
        for (const auto &[kodu, dep, giren] : {std::tuple{"H001", "MUTFAK", 12.0}, std::tuple{"H002", "MUTFAK", 5.0}})
            Query(f.db(), QStringLiteral("INSERT INTO Q_Items_mov (StokKodu, department, Giren) VALUES (:k, :d, :g)"))
                .bind(QStringLiteral("k"), QString::fromLatin1(kodu))
                .bind(QStringLiteral("d"), QString::fromLatin1(dep))
                .bind(QStringLiteral("g"), giren)
                .exec();
        // The session is given before the window is shown; countedAndConfirmed expects the
        // department list filled right after construction.
        w.setSession(&f.s);
        w.show();
    }

    // Clicks the department's row in the list, as a person chooses it.
    void choose(const QString &department)
    {
        DataGrid *g = w.departments();
        for (int r = 0; r < g->rows(); ++r)
            if (g->value(r, QStringLiteral("Department")).toString() == department) {
                // visualRect is in viewport coordinates, so the click goes to the viewport at the
                // cell's centre and not to the grid widget itself.
                const QRect at = g->visualRect(g->cell(r, QStringLiteral("Department")));
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at.center());
                return;
            }
        // Reached only when no row carries the name; QFAIL fails the test but returns from this
        // helper only, so the caller goes on.
        QFAIL("no such department");
    }

    void type(int row, double counted)
    {
        DataGrid *g = w.countGrid();
        // The row is made current before its Adet cell is written, as a person typing into it
        // would; a refused setData fails the check.
        g->setCurrentRow(row);
        QVERIFY(g->model()->setData(g->cell(row, QStringLiteral("Adet")), counted));
    }

    QStringList stored()
    {
        Query q(f.db(), QStringLiteral("SELECT StokKodu, kalan, Adet FROM Q_ITEMS_INVENTORY2 ORDER BY StokKodu"));
        q.exec();
        QStringList out;
        // Each row becomes "code kalan Adet", e.g. "H001 12 11.5", ordered by StokKodu across
        // every department.
        while (q.next())
            out << QStringLiteral("%1 %2 %3").arg(q.text(QStringLiteral("StokKodu"))).arg(q.num(QStringLiteral("kalan"))).arg(q.num(QStringLiteral("Adet")));
        return out;
    }
};

} // namespace

class TestSayimFrm : public QObject
{
    Q_OBJECT

private slots:
    void countedAndConfirmed()
    {
        Window t;
        QCOMPARE(t.w.windowTitle(), QStringLiteral("Sayım"));
        QCOMPARE(jux::test::touchProblems(&t.w), QStringList());
        QCOMPARE(t.w.departments()->rows(), 2);
        QCOMPARE(t.w.countGrid()->rows(), 0);

        t.choose(QStringLiteral("MUTFAK"));
        QCOMPARE(t.w.chosenDepartment(), QStringLiteral("MUTFAK"));
        QCOMPARE(t.w.countGrid()->rows(), 2);
        t.type(0, 11.5);
        t.type(1, 4);
        // The footer's fourth column holds the sum of the typed counts, 11.5 + 4 = 15.5, shown
        // with a decimal comma.
        QCOMPARE(t.w.cxGrid2->footer()->text(3), QStringLiteral("15,5"));
        QTest::mouseClick(t.w.btnOnayla, Qt::LeftButton);
        QVERIFY(!t.w.isVisible());
        // kalan keeps each item's expected quantity from its movements, and Adet keeps what was
        // typed.
        QCOMPARE(t.stored(), (QStringList{QStringLiteral("H001 12 11.5"), QStringLiteral("H002 5 4")}));

        // Reopened, the department's count stands: choosing it again is refused.
        t.w.show();
        QCOMPARE(t.w.chosenDepartment(), QString());
        t.choose(QStringLiteral("MUTFAK"));
        // The refusal reaches the fixture's prompt recorder, which keeps each message text.
        QCOMPARE(t.f.prompts.messages, QStringList{QStringLiteral("Depo Sayım İşlemi Girilmiş Yönetimden İptal Ediniz")});
        QCOMPARE(t.w.countGrid()->rows(), 0);
        QVERIFY(!t.w.btnIptal->isEnabled());
        QCOMPARE(t.stored().size(), 2);

        // A department without movements starts nothing.
        t.choose(QStringLiteral("BAR"));
        QCOMPARE(t.w.countGrid()->rows(), 0);
        QCOMPARE(t.stored().size(), 2);
    }

    // Each answer is queued before its click and taken by the question that click asks. The window
    // and the stored count survive the first answer and go with the second.
    void cancelledOnlyOnYes()
    {
        Window t;
        t.choose(QStringLiteral("MUTFAK"));
        QCOMPARE(t.stored().size(), 2);

        t.f.prompts.taskAnswers.enqueue(7);   // Hayır
        QTest::mouseClick(t.w.btnIptal, Qt::LeftButton);
        QCOMPARE(t.f.prompts.taskDialogs.last().instruction, QStringLiteral("D I K K A T . . . . . ?"));
        QVERIFY(t.w.isVisible());
        QCOMPARE(t.stored().size(), 2);

        t.f.prompts.taskAnswers.enqueue(6);   // Evet
        QTest::mouseClick(t.w.btnIptal, Qt::LeftButton);
        QVERIFY(!t.w.isVisible());
        QCOMPARE(t.stored(), QStringList());
    }
};

// QTEST_MAIN rather than the GUI-less form, because these tests create and show widgets.
QTEST_MAIN(TestSayimFrm)
#include "tst_sayim_frm.moc"
