// JUX_DB_TEST: the products and groups window on both engines, offscreen:
// a new product's code, the VAT check before it is saved, a companion
// item taking its product's code.
#include "backoffice/stock/urunler_frm.h"
#include "core/db/query.h"
#include "widgets/data_grid.h"
#include "widgets/grid_panel.h"
#include "support/session_fixture.h"
#include "support/window_checks.h"

#include <QTabWidget>
#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

namespace {

// The fixture is declared before the window, so the session given to the window outlives it.
struct Window
{
    SessionFixture f;
    Turunler_frm w;

    Window()
    {
        // The clock is fixed at 2026-12-12 15:04:05, so a new product row gets the code
        // 20261212150405.
        f.clock.set(QDateTime(QDate(2026, 12, 12), QTime(15, 4, 5)));
        w.setSession(&f.s);
        w.show();
    }

    void set(DataGrid *g, const QString &field, const QVariant &value)
    {
        // Writes into the current row of the grid's model; a refused setData fails the check and
        // ends only this helper.
        QVERIFY(g->model()->setData(g->cell(g->currentRow(), field), value));
    }

    QString stored(const QString &sql)
    {
        Query q(f.db(), sql);
        return q.exec().next() ? q.text(QStringLiteral("v")) : QStringLiteral("<none>");
    }
};

} // namespace

class TestUrunlerFrm : public QObject
{
    Q_OBJECT

private slots:
    // Checks the page titles and that the groups grid shows as many rows as Q_Grups has with STOK
    // = 0.
    void pagesAndLists()
    {
        Window t;
        QCOMPARE(t.w.windowTitle(), QStringLiteral("Ürün - Grup Listesi"));
        QCOMPARE(jux::test::touchProblems(&t.w), QStringList());
        QStringList tabs;
        for (int i = 0; i < t.w.cxPageControl1->count(); ++i)
            tabs << t.w.cxPageControl1->tabText(i);
        QCOMPARE(tabs, (QStringList{QStringLiteral("Gruplar"), QStringLiteral("Grup Menu Ayarları"), QStringLiteral("Ürünler")}));
        // Sales groups and sold products only.
        QCOMPARE(t.stored(QStringLiteral("SELECT count(*) AS v FROM Q_Grups WHERE STOK = 0")).toInt(), t.w.groups()->rows());
        QCOMPARE(t.w.products()->rows(), 7);
    }

    void newProductRefusedUntilItsVatAgrees()
    {
        Window t;
        // Index 2 is the "Ürünler" page, as the tab list in pagesAndLists gives.
        t.w.cxPageControl1->setCurrentIndex(2);
        DataGrid *g = t.w.products();
        QVERIFY(g->insertRow());
        // insertRow fills KODU from the clock before any field is typed.
        QCOMPARE(g->currentValue(QStringLiteral("KODU")).toString(), QStringLiteral("20261212150405"));
        t.set(g, QStringLiteral("ADI"), QStringLiteral("Künefe"));
        t.set(g, QStringLiteral("GRUP"), QStringLiteral("Çorbalar"));
        t.set(g, QStringLiteral("KDV"), 20.0);
        t.set(g, QStringLiteral("DEPARTMENT"), QStringLiteral("KDV10"));

        // A rate of 20 against department KDV10 differs. The post is refused, the message shown
        // and the row left in editing, with nothing written.
        QVERIFY(!g->post());
        QCOMPARE(t.f.prompts.messages, QStringList{QStringLiteral("KDV ORANLARI FARKLI")});
        QVERIFY(g->isEditing());
        QCOMPARE(t.stored(QStringLiteral("SELECT count(*) AS v FROM Q_ITEMS WHERE ADI = 'Künefe'")), QStringLiteral("0"));

        t.set(g, QStringLiteral("KDV"), 10.0);
        // With 10 the rates agree, and the row is saved under its code with receno the same code
        // and URUN 1.
        QVERIFY(g->post());
        QCOMPARE(t.stored(QStringLiteral("SELECT KODU AS v FROM Q_ITEMS WHERE ADI = 'Künefe'")), QStringLiteral("20261212150405"));
        QCOMPARE(t.stored(QStringLiteral("SELECT receno AS v FROM Q_ITEMS WHERE ADI = 'Künefe'")), QStringLiteral("20261212150405"));
        QCOMPARE(t.stored(QStringLiteral("SELECT URUN AS v FROM Q_ITEMS WHERE ADI = 'Künefe'")), QStringLiteral("1"));

        // A second product of the same second takes the next code; when
        // another terminal takes that one first, the row is saved under the
        // one after it.
        QVERIFY(g->insertRow());
        // The first code of this second is now taken, so the new row is offered -2.
        QCOMPARE(g->currentValue(QStringLiteral("KODU")).toString(), QStringLiteral("20261212150405-2"));
        t.set(g, QStringLiteral("ADI"), QStringLiteral("Sütlaç"));
        // Another writer takes -2 directly in the table, between the offer and the post.
        Query(t.f.db(), QStringLiteral("INSERT INTO Q_ITEMS (KODU, ADI, URUN) VALUES ('20261212150405-2', 'Başka', 1)")).exec();
        QVERIFY(g->post());
        // The post saves under -3, and receno follows the code actually used.
        QCOMPARE(t.stored(QStringLiteral("SELECT KODU AS v FROM Q_ITEMS WHERE ADI = 'Sütlaç'")), QStringLiteral("20261212150405-3"));
        QCOMPARE(t.stored(QStringLiteral("SELECT receno AS v FROM Q_ITEMS WHERE ADI = 'Sütlaç'")), QStringLiteral("20261212150405-3"));
    }

    void optionsFollowTheirGroupAndProduct()
    {
        Window t;
        DataGrid *g = t.w.groups();
        int corbalar = -1;
        for (int r = 0; r < g->rows(); ++r)
            if (g->value(r, QStringLiteral("Grup")).toString() == QStringLiteral("Çorbalar"))
                corbalar = r;
        QVERIFY(corbalar >= 0);
        // Making Çorbalar current decides which group the new option belongs to.
        g->setCurrentRow(corbalar);
        QVERIFY(t.w.groupOptions()->insertRow());
        t.set(t.w.groupOptions(), QStringLiteral("OZELLIK"), QStringLiteral("Limonlu"));
        t.set(t.w.groupOptions(), QStringLiteral("FIYAT"), 5.0);
        QVERIFY(t.w.groupOptions()->post());
        // The option is stored with the group's name in ADI.
        QCOMPARE(t.stored(QStringLiteral("SELECT ADI || '|' || OZELLIK AS v FROM Q_ITEMS_ORTAK")), QStringLiteral("Çorbalar|Limonlu"));

        t.w.cxPageControl1->setCurrentIndex(2);
        DataGrid *p = t.w.products();
        p->setCurrentRow(0);
        // Product options are stored under this product's KODU, which the check below compares
        // against.
        const QString kodu = p->currentValue(QStringLiteral("KODU")).toString();
        QVERIFY(t.w.productOptions()->insertRow());
        t.set(t.w.productOptions(), QStringLiteral("DETAY"), QStringLiteral("Acılı"));
        QVERIFY(t.w.productOptions()->post());
        QCOMPARE(t.stored(QStringLiteral("SELECT KODU || '|' || DETAY AS v FROM Q_ITEMS_DETAYX")), kodu + QStringLiteral("|Acılı"));
        // Another product shows only its own options.
        p->setCurrentRow(1);
        QCOMPARE(t.w.productOptions()->rows(), 0);
        p->setCurrentRow(0);
        QCOMPARE(t.w.productOptions()->rows(), 1);
    }

    void companionTakesItsProductsCode()
    {
        Window t;
        // Index 1 is the "Grup Menu Ayarları" page, where the companions grid lives.
        t.w.cxPageControl1->setCurrentIndex(1);
        DataGrid *g = t.w.companions();
        QVERIFY(g->insertRow());
        t.set(g, QStringLiteral("GRUP"), QStringLiteral("Izgaralar"));
        t.set(g, QStringLiteral("ADI"), QStringLiteral("Köfte"));
        QVERIFY(g->post());
        // Only the group and the name are typed. KODU I002 is taken from the sold product named
        // Köfte, the same code soldProductCode finds.
        QCOMPARE(t.stored(QStringLiteral("SELECT KODU || '|' || GRUP AS v FROM Q_Items_D_Urun WHERE ADI = 'Köfte'")),
                 QStringLiteral("I002|Izgaralar"));
    }
};

// QTEST_MAIN, because the window is made of real widgets shown offscreen.
QTEST_MAIN(TestUrunlerFrm)
#include "tst_urunler_frm.moc"
