// JUX_DB_TEST: the central parameters window on both engines, offscreen:
// its grids, and the stock import its "Çalıştır" runs against a Genius3
// stand-in on the same engine.
#include "backoffice/settings/merkez_frm.h"
#include "core/db/query.h"
#include "support/genius_stand_in.h"
#include "support/grid_edit.h"
#include "support/kiosk_screen.h"
#include "support/session_fixture.h"
#include "support/window_checks.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace jux;
using jux::test::GeniusStandIn;
using jux::test::SessionFixture;

namespace {

struct Window
{
    SessionFixture f{QStringLiteral("demo")};
    GeniusStandIn genius{f.dbf, &f.s, true};
    Tmerkez_frm w;

    Window()
    {
        w.setSession(&f.s);
        w.show();
    }

    void type(DataGrid *grid, int record, const QString &field, const QString &text)
    {
        jux::test::typeInto(grid, record, field, text);
    }

    QPushButton *button(const QString &name) { return w.findChild<QPushButton *>(name); }

    // Returns -1 when the count query yields no row, so a failed query is not mistaken for an
    // empty table; the table name goes straight into the SQL text.
    int count(const QString &table)
    {
        Query q(f.db(), QStringLiteral("SELECT count(*) AS n FROM %1").arg(table));
        return q.exec().next() ? q.integer(QStringLiteral("n")) : -1;
    }
};

// Walks the header in visual order, maps each position to its logical section and skips hidden
// ones, so the list is what the user reads from left to right rather than the model's order.
QStringList captions(DataGrid *grid)
{
    QHeaderView *h = grid->horizontalHeader();
    QStringList out;
    for (int v = 0; v < h->count(); ++v) {
        const int logical = h->logicalIndex(v);
        if (!h->isSectionHidden(logical))
            out << grid->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return out;
}

} // namespace

class TestMerkezFrm : public QObject
{
    Q_OBJECT

private slots:
    // One page with the four grids, their captions, and the two choices,
    // neither chosen.
    void showsTheParameters()
    {
        Window t;
        QCOMPARE(t.w.windowTitle(), QStringLiteral("Merkezi Sistem Parametreleri"));
        // A single tab holds all four grids.
        QCOMPARE(t.w.cxPageControl1->count(), 1);
        QCOMPARE(t.w.cxPageControl1->tabText(0), QStringLiteral("IBM / G.T.F."));
        QCOMPARE(captions(t.w.ibmal), (QStringList{"FK_POS", "FK_USER", "FK_STORE", "IP_NO", "DATABASE",
                                                   "Masa 99 (Yada kendi Nosu 1 yaz)"}));
        QCOMPARE(captions(t.w.gtf), (QStringList{"Stok Path", "Cari Path", "Siparis Path", "Satıs Path"}));
        QCOMPARE(captions(t.w.sube), (QStringList{"Sube Adı / Logo Cari Unvan", "Subekodu / Logo Cari Kod"}));
        QCOMPARE(captions(t.w.logo), (QStringList{"IPNO", "USR", "PWD", "DABASE"}));
        // The demo data has one link row, with 99 in its masa column.
        QCOMPARE(t.w.ibmal->rows(), 1);
        QCOMPARE(t.w.ibmal->value(0, QStringLiteral("masa")).toString(), QStringLiteral("99"));
        QCOMPARE(t.w.rbYeniKurulum->text(), QStringLiteral("Stok Kartlarını Al (Yeni Kurulum) "));
        QVERIFY(!t.w.rbYeniKurulum->isChecked());
        QVERIFY(!t.w.rbGuncelle->isChecked());
        QCOMPARE(t.w.Button1->text(), QStringLiteral("Çalıştır"));
        QVERIFY2(jux::test::touchProblems(&t.w).isEmpty(), qPrintable(jux::test::touchProblems(&t.w).join(u'\n')));
        jux::test::saveScreenshot(&t.w, QStringLiteral("merkez_frm"));
        t.w.hide();
        QVERIFY(!t.w.ibmal->isOpen());
    }

    // The administrator names the Genius3 server in the grid ("IP_NO") and
    // runs the import the choice names.
    void runsTheChosenImport_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("products");
        QTest::addColumn<int>("groups");
        // With 47 products and 9 groups beforehand: no choice leaves both counts as they were yet
        // still reports completion, a new installation leaves 28 products and no groups, and an
        // update brings the products to 51 (47 + 4) and keeps the 9 groups.
        QTest::newRow("neither") << "" << 47 << 9;
        QTest::newRow("full") << "rbYeniKurulum" << 28 << 0;
        QTest::newRow("update") << "rbGuncelle" << 51 << 9;
    }

    void runsTheChosenImport()
    {
        QFETCH(QString, choice);
        QFETCH(int, products);
        QFETCH(int, groups);
        Window t;
        QCOMPARE(t.count(QStringLiteral("Q_ITEMS")), 47);
        // Typing into FK_IP_NUM, the column captioned IP_NO, posts straight to Q_IBM_ENT; the
        // query below proves the value is stored before the import runs.
        t.type(t.w.ibmal, 0, QStringLiteral("FK_IP_NUM"), t.genius.fkIpNum());
        Query link(t.f.db(), QStringLiteral("SELECT FK_IP_NUM FROM Q_IBM_ENT"));
        QVERIFY(link.exec().next());
        QCOMPARE(link.text(QStringLiteral("FK_IP_NUM")), t.genius.fkIpNum());
        // For "neither" no button is clicked, so both choices stay unchecked, as the window opens
        // them.
        if (!choice.isEmpty())
            t.w.findChild<QRadioButton *>(choice)->click();
        t.w.Button1->click();
        QCOMPARE(t.f.prompts.messages, QStringList{QStringLiteral("Tamamlandı")});
        QCOMPARE(t.count(QStringLiteral("Q_ITEMS")), products);
        QCOMPARE(t.count(QStringLiteral("Q_Grups")), groups);
    }

    // No server named: "BAGLANTI HATASI" and the products stay.
    void importWithoutAServerSaysSo()
    {
        Window t;
        t.w.rbYeniKurulum->click();
        t.w.Button1->click();
        // With no server typed, the import stops at the connection and the 47 products are left in
        // place, even though a new installation was chosen.
        QCOMPARE(t.f.prompts.messages, QStringList{QStringLiteral("BAGLANTI HATASI")});
        QCOMPARE(t.count(QStringLiteral("Q_ITEMS")), 47);
    }

    // A branch is added, named and deleted in its grid; so is the Genius3
    // link after a new installation left its table empty.
    void rowsAreAddedAndDeleted()
    {
        Window t;
        t.button(QStringLiteral("cxGrid3Ekle"))->click();
        QCOMPARE(t.w.sube->rows(), 1);
        t.type(t.w.sube, 0, QStringLiteral("sube"), QStringLiteral("Kadıköy Şubesi"));
        // The code is longer than its column, so the stored text is cut to its first 10
        // characters.
        t.type(t.w.sube, 0, QStringLiteral("Subekodu"), QStringLiteral("KDK-001-UZUN-KOD"));
        Query q(t.f.db(), QStringLiteral("SELECT sube, Subekodu FROM Q_Sube"));
        QVERIFY(q.exec().next());
        QCOMPARE(q.text(QStringLiteral("sube")), QStringLiteral("Kadıköy Şubesi"));
        QCOMPARE(q.text(QStringLiteral("Subekodu")), QStringLiteral("KDK-001-UZ"));
        // Deleting the only branch empties both the table and the grid.
        t.button(QStringLiteral("cxGrid3Sil"))->click();
        QCOMPARE(t.count(QStringLiteral("Q_Sube")), 0);
        QCOMPARE(t.w.sube->rows(), 0);

        // The current row is set so that "Sil" acts on the demo's single link row.
        t.w.ibmal->setCurrentRow(0);
        t.button(QStringLiteral("cxGrid1Sil"))->click();
        QCOMPARE(t.count(QStringLiteral("Q_IBM_ENT")), 0);
        // Adding into the emptied table gives row 0, which the typing below fills.
        t.button(QStringLiteral("cxGrid1Ekle"))->click();
        t.type(t.w.ibmal, 0, QStringLiteral("FK_POS"), QStringLiteral("12"));
        t.type(t.w.ibmal, 0, QStringLiteral("FK_IP_NUM"), t.genius.fkIpNum());
        Query link(t.f.db(), QStringLiteral("SELECT FK_POS, FK_IP_NUM, kasano FROM Q_IBM_ENT"));
        QVERIFY(link.exec().next());
        QCOMPARE(link.key(QStringLiteral("FK_POS")), 12);
        QCOMPARE(link.text(QStringLiteral("FK_IP_NUM")), t.genius.fkIpNum());
        // kasano was never typed and is stored as 0.
        QCOMPARE(link.key(QStringLiteral("kasano")), 0);
        // No add, post or delete in this test raises a message.
        QVERIFY(t.f.prompts.messages.isEmpty());
    }
};

JUX_KIOSK_TEST_MAIN(TestMerkezFrm)
#include "tst_merkez_frm.moc"
