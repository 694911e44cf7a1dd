// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The split-bill window driven through its real widgets over table 1 of
// SALON (a soup, a grill, two ayran; no fiscal register): lines taken by a
// double tap and by "Aktar", dropped again, a discount, a card and "Hesap
// Al" settle a part and leave the window open with the rest; "Kapat"
// empties the rows and keeps the payment type for the next showing.
#include "core/db/query.h"
#include "orders/hesapbol_frm.h"
#include "orders/tile_list.h"
#include "support/billed_table.h"
#include "support/printer_files.h"
#include "support/window_checks.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

struct Window : BilledTable
{
    Thesapbol_frm w;
    Window() : BilledTable(false)
    {
        setHallValue(db(), QStringLiteral("which_port"), printerFile(f.dbf, QStringLiteral("adisyon.prn")));
        w.setSession(&f.s);
    }

    QStringList cards() const
    {
        QStringList captions;
        for (const TileButton *b : w.oku->visibleTiles())
            captions << b->text();
        return captions;
    }
    void touch(const QString &caption)
    {
        for (TileButton *b : w.oku->visibleTiles()) {
            if (b->text() == caption) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        QFAIL(qPrintable(caption));
    }
    static void doubleTap(QTableWidget *grid, int row)
    {
        const QRect cell = grid->visualItemRect(grid->item(row, 0));
        // A double tap is a tap followed by the second one.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static QStringList names(QTableWidget *grid)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, 0)->text() + u' ' + grid->item(r, 1)->text() + u' ' + grid->item(r, 2)->text();
        return out;
    }
};

} // namespace

class TestHesapbolFrm : public QObject
{
    Q_OBJECT

private slots:
    // Two parts settled in the open window: the soup by a double tap and
    // one ayran by "Aktar" with a discount, then the grill; the window
    // shows what is left after each.
    void settlePartsInTheWindow()
    {
        Window x;
        QStringList problems;
        QStringList shownCards;
        QStringList firstSplit;
        QString payableShown;
        QString totalShown;
        QStringList leftAfterFirst;
        QStringList leftAfterSecond;
        bool stayedOpen = false;
        whenModal(QStringLiteral("hesapbol_frm"), [&](QWidget *) {
            problems = touchProblems(&x.w);
            shownCards = x.cards();
            Window::doubleTap(x.w.dbgrdMasa, 0);
            x.f.prompts.passwordAnswers << QStringLiteral("1");
            x.w.dbgrdMasa->selectRow(2);
            QTest::mouseClick(x.w.btnAktar, Qt::LeftButton);
            x.f.prompts.numberAnswers << QStringLiteral("5");
            QTest::mouseClick(x.w.btnIndirim, Qt::LeftButton);
            x.touch(QStringLiteral("NAKIT"));
            firstSplit = Window::names(x.w.dbgrdSanal);
            payableShown = x.w.para->text();
            totalShown = x.w.lblAltToplam->text();
            QTest::mouseClick(x.w.btnHesapAl, Qt::LeftButton);
            stayedOpen = x.w.isVisible();
            leftAfterFirst = Window::names(x.w.dbgrdMasa);
            Window::doubleTap(x.w.dbgrdMasa, 0);
            x.touch(QStringLiteral("KREDI KARTI"));
            QTest::mouseClick(x.w.btnHesapAl, Qt::LeftButton);
            leftAfterSecond = Window::names(x.w.dbgrdMasa);
            QTest::mouseClick(x.w.btnKapat, Qt::LeftButton);
        });
        QCOMPARE(x.w.exec(), int(QDialog::Rejected));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        QCOMPARE(x.w.windowTitle(), QStringLiteral("Hesap Bölme / Ödeme"));
        QCOMPARE(shownCards, (QStringList{"NAKIT", "KREDI KARTI"}));
        QCOMPARE(firstSplit, (QStringList{"Mercimek Çorbası 1 60,00", "Ayran 1 25,00"}));
        QCOMPARE(totalShown, QStringLiteral("Toplam: 85,00"));
        QCOMPARE(payableShown, QStringLiteral("080,00"));
        QVERIFY(stayedOpen);
        QCOMPARE(leftAfterFirst, (QStringList{"Adana Kebap 1 260,00", "Ayran 1 25,00"}));
        QCOMPARE(leftAfterSecond, (QStringList{"Ayran 1 25,00"}));
        QCOMPARE(x.w.dbgrdSanal->rowCount(), 0);
        QCOMPARE(x.w.para->text(), QStringLiteral("000,00"));
        QCOMPARE(rowsOf(x.db(), QStringLiteral("SELECT * FROM Q_kasa_detay ORDER BY KAYIT_NO"),
                        {"ADEGIS", "Q_odemetipi", "Alacak"}),
                 (QList<QStringList>{{"ADEGIS=2", "Q_odemetipi=NAKIT", "Alacak=80"},
                                     {"ADEGIS=3", "Q_odemetipi=KREDI KARTI", "Alacak=260"}}));
        QCOMPARE(x.told(), QStringList{});
    }

    // One of the two ayran taken to the right: the left list shows the one
    // left; dropped again, both are back on the left.
    void leftListShowsWhatIsLeft()
    {
        Window x;
        QStringList afterTaking;
        QStringList afterDropping;
        QStringList split;
        whenModal(QStringLiteral("hesapbol_frm"), [&](QWidget *) {
            x.f.prompts.passwordAnswers << QStringLiteral("1");
            x.w.dbgrdMasa->selectRow(2);
            QTest::mouseClick(x.w.btnAktar, Qt::LeftButton);
            afterTaking = Window::names(x.w.dbgrdMasa);
            split = Window::names(x.w.dbgrdSanal);
            x.w.dbgrdSanal->selectRow(0);
            QTest::mouseClick(x.w.btnGeriAktar, Qt::LeftButton);
            afterDropping = Window::names(x.w.dbgrdMasa);
            QTest::mouseClick(x.w.btnKapat, Qt::LeftButton);
        });
        QCOMPARE(x.w.exec(), int(QDialog::Rejected));
        QCOMPARE(x.f.prompts.passwordCodes, QList<int>{601});
        QCOMPARE(split, QStringList{"Ayran 1 25,00"});
        QCOMPARE(afterTaking, (QStringList{"Mercimek Çorbası 1 60,00", "Adana Kebap 1 260,00", "Ayran 1 25,00"}));
        QCOMPARE(afterDropping, (QStringList{"Mercimek Çorbası 1 60,00", "Adana Kebap 1 260,00", "Ayran 2 50,00"}));
    }

    // A row taken is dropped again by a double tap or "Aktar" back; the
    // payable follows.
    void dropRows()
    {
        Window x;
        QList<int> counts;
        QStringList payables;
        whenModal(QStringLiteral("hesapbol_frm"), [&](QWidget *) {
            Window::doubleTap(x.w.dbgrdMasa, 0);
            Window::doubleTap(x.w.dbgrdMasa, 1);
            counts << x.w.dbgrdSanal->rowCount();
            payables << x.w.para->text();
            Window::doubleTap(x.w.dbgrdSanal, 0);
            counts << x.w.dbgrdSanal->rowCount();
            payables << x.w.para->text();
            x.w.dbgrdSanal->selectRow(0);
            QTest::mouseClick(x.w.btnGeriAktar, Qt::LeftButton);
            counts << x.w.dbgrdSanal->rowCount();
            payables << x.w.para->text();
            x.w.reject();
        });
        x.w.exec();
        QCOMPARE(counts, (QList<int>{2, 1, 0}));
        QCOMPARE(payables, (QStringList{"320,00", "260,00", "000,00"}));
    }

    // "Kapat" leaves with nothing settled and the rows gone; the payment
    // type chosen stays for the next showing, and "Hesap Al" without rows
    // says so.
    void closeKeepsTheTypeNotTheRows()
    {
        Window x;
        whenModal(QStringLiteral("hesapbol_frm"), [&](QWidget *) {
            Window::doubleTap(x.w.dbgrdMasa, 1);
            x.touch(QStringLiteral("KREDI KARTI"));
            QTest::mouseClick(x.w.btnKapat, Qt::LeftButton);
        });
        QCOMPARE(x.w.exec(), int(QDialog::Rejected));
        QCOMPARE(x.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);

        QString typeShown;
        bool cardChecked = false;
        int rows = -1;
        whenModal(QStringLiteral("hesapbol_frm"), [&](QWidget *) {
            rows = x.w.dbgrdSanal->rowCount();
            typeShown = x.w.lblOdemeTipi->text();
            for (TileButton *b : x.w.oku->visibleTiles())
                cardChecked = cardChecked || (b->text() == QLatin1String("KREDI KARTI") && b->isChecked());
            QTest::mouseClick(x.w.btnHesapAl, Qt::LeftButton);
            x.w.reject();
        });
        x.w.exec();
        QCOMPARE(rows, 0);
        QCOMPARE(typeShown, QStringLiteral("Ödeme Tipi: KREDI KARTI"));
        QVERIFY(cardChecked);
        QCOMPARE(x.f.prompts.messages, QStringList{QStringLiteral("Tutar Sıfır")});
    }

    // On a terminal linked to Genius3 whose link cannot be reached, the
    // window says so as it opens and still works.
    void geniusLinkUnreachable()
    {
        Window x;
        x.run(QStringLiteral("UPDATE Q_admin_c SET ibmaktar = 1 WHERE clnum = 'TEST-TERMINAL'"));
        QStringList told;
        whenModal(QStringLiteral("hesapbol_frm"), [&](QWidget *) {
            told = x.f.prompts.messages;
            Window::doubleTap(x.w.dbgrdMasa, 1);
            x.w.reject();
        });
        x.w.exec();
        QCOMPARE(told, QStringList{QStringLiteral("IBM Sunucu Baglantı Hatası")});
    }
};

QTEST_MAIN(TestHesapbolFrm)
#include "tst_hesapbol_frm.moc"
