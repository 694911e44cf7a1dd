// JUX_DB_TEST: the branch order window on both engines, offscreen: cards,
// the stock of a touched item, the quantity question, the basket and
// "Onayla" with "Tüm Liste".
#include "backoffice/stock/siparis_frm.h"
#include "core/db/query.h"
#include "widgets/data_grid.h"
#include "widgets/grid_panel.h"
#include "support/session_fixture.h"
#include "support/window_checks.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

namespace {

// As in the other window tests, the fixture comes before the window, so it outlives it.
struct Window
{
    SessionFixture f;
    Tsiparis_frm w;

    Window()
    {
        // H002 gets the price 420 that its confirmed order line must carry, plus one movement of
        // 10 in and 3 out that the stock panel shows as 7 left.
        Query(f.db(), QStringLiteral("UPDATE Q_ITEMS SET AFIYAT = 420 WHERE KODU = 'H002'")).exec();
        Query(f.db(), QStringLiteral("INSERT INTO Q_Items_mov (StokKodu, department, Giren, Cikan) VALUES ('H002', 'MUTFAK', 10, 3)")).exec();
        w.setSession(&f.s);
        w.show();
    }

    QStringList cards(QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    void touch(QListWidget *list, const QString &caption)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == caption) {
                // Clicks the centre of the item's rectangle on the viewport; the QFAIL below ends
                // only this helper.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
                return;
            }
        QFAIL("no such card");
    }

    QStringList rows(DataGrid *g, const QStringList &fields)
    {
        QStringList out;
        for (int r = 0; r < g->rows(); ++r) {
            QStringList cells;
            for (const QString &field : fields)
                cells << g->value(r, field).toString();
            // Each grid row becomes one text of the named fields joined by '|', so a whole grid
            // compares as one list.
            out << cells.join(u'|');
        }
        return out;
    }
};

} // namespace

class TestSiparisFrm : public QObject
{
    Q_OBJECT

private slots:
    void orderOfTwoItemsConfirmed()
    {
        Window t;
        QCOMPARE(t.w.windowTitle(), QStringLiteral("Sipariş Girişi"));
        QCOMPARE(jux::test::touchProblems(&t.w), QStringList());
        QCOMPARE(t.w.urunler->viewMode(), QListView::IconMode);
        // A single group card; touching it fills the product cards with that group's two items.
        QCOMPARE(t.cards(t.w.gruplar), QStringList{QStringLiteral("Hammadde")});
        t.touch(t.w.gruplar, QStringLiteral("Hammadde"));
        QCOMPARE(t.cards(t.w.urunler), (QStringList{QStringLiteral("Kırmızı Mercimek"), QStringLiteral("Kıyma")}));

        // Answers: a refused quantity, a text that is no number, a
        // cancelled question, then two good ones.
        t.f.prompts.inputAnswers << QStringLiteral("0") << QStringLiteral("abc") << QString() << QStringLiteral("2,5")
                                 << QStringLiteral("1");
        // The four touches of Kıyma take the first four answers. "0" is refused, "abc" is not a
        // number, the null string cancels without a message, and "2,5" adds Kıyma at 2.5. The
        // remaining "1" is taken by the touch of Kırmızı Mercimek below.
        for (int i = 0; i < 4; ++i)
            t.touch(t.w.urunler, QStringLiteral("Kıyma"));
        // Every question is titled with the touched card's caption; only the first one is checked.
        QCOMPARE(t.f.prompts.inputDialogs.first().title, QStringLiteral("Kıyma"));
        QCOMPARE(t.f.prompts.inputDialogs.first().content, QStringLiteral("Miktar Giriniz"));
        QCOMPARE(t.f.prompts.messages,
                 (QStringList{QStringLiteral("MIKTAR HATALI"), QStringLiteral("Girilen Değer Sayı Değil: abc")}));
        // The touched item's stock appears per department: 10 in, 3 out, 10 − 3 = 7 left.
        QCOMPARE(t.rows(t.w.kalan->grid(), {QStringLiteral("department"), QStringLiteral("giren"), QStringLiteral("cikan"),
                                            QStringLiteral("kalan")}),
                 QStringList{QStringLiteral("MUTFAK|10|3|7")});
        t.touch(t.w.urunler, QStringLiteral("Kırmızı Mercimek"));
        // Two basket lines, one per item; the refused and cancelled answers added none.
        QCOMPARE(t.w.basket().size(), 2);
        QCOMPARE(t.w.sepet->grid()->rows(), 2);

        // Nothing is written before "Onayla".
        QCOMPARE(t.w.liste->grid()->rows(), 0);
        QTest::mouseClick(t.w.btnOnayla, Qt::LeftButton);
        QCOMPARE(t.w.basket().size(), 0);
        QCOMPARE(t.w.sepet->grid()->rows(), 0);
        // Lines are written in basket order with the test's day. AFIYAT is 420 for Kıyma, from the
        // update in Window, and 0 for Kırmızı Mercimek.
        QCOMPARE(t.rows(t.w.liste->grid(), {QStringLiteral("SIPTAR"), QStringLiteral("ADI"), QStringLiteral("BIRIMMIK"),
                                            QStringLiteral("AFIYAT")}),
                 (QStringList{QStringLiteral("2026-12-12|Kıyma|2.5|420"), QStringLiteral("2026-12-12|Kırmızı Mercimek|1|0")}));

        // An empty basket writes nothing; the window reopens with an empty basket.
        QTest::mouseClick(t.w.btnOnayla, Qt::LeftButton);
        QCOMPARE(t.w.liste->grid()->rows(), 2);
        t.f.prompts.inputAnswers << QStringLiteral("3");
        t.touch(t.w.urunler, QStringLiteral("Kıyma"));
        // Kapat closes the window with a line still in the basket. That line is dropped, not
        // written, as the checks after reopening show.
        QTest::mouseClick(t.w.btnKapat, Qt::LeftButton);
        QVERIFY(!t.w.isVisible());
        t.w.show();
        QCOMPARE(t.w.basket().size(), 0);
        QCOMPARE(t.w.liste->grid()->rows(), 2);
    }
};

QTEST_MAIN(TestSiparisFrm)
#include "tst_siparis_frm.moc"
