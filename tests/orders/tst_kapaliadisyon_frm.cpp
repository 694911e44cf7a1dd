// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// "Kapalı Adisyonlar" driven through its real widgets on a 1024x768 touch
// screen: the day's list with its count and sums and the lines of the
// current bill, another day, a payment type changed in the list, a reprint,
// a cancellation by an administrator, and the way in from the main screen
// through the password pad in each user's mode.
#include "orders/closed_bills.h"
#include "orders/kapaliadisyon_frm.h"
#include "closed_bills_fixture.h"
#include "widgets/data_grid.h"
#include "widgets/grid_footer.h"
#include "widgets/grid_panel.h"
#include "widgets/touch_button.h"
#include "support/kiosk_screen.h"
#include "support/printout.h"
#include "support/row_texts.h"
#include "support/window_checks.h"
#include "support/windowed_start.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

struct Window : ClosedDay
{
    Tkapaliadisyon_frm w;
    Window()
    {
        w.setSession(&f.s);
        printersToFiles();
    }

    // Shows the window in `mode` and runs `script` in it.
    int open(int mode, const std::function<void()> &script)
    {
        whenModal(QStringLiteral("kapaliadisyon_frm"), [this, script](QWidget *) {
            script();
            if (w.isVisible())
                w.reject();
        });
        return w.run(mode);
    }

    QStringList column(DataGrid *grid, const QString &field) const
    {
        QStringList out;
        for (int r = 0; r < grid->rows(); ++r)
            out << grid->model()->data(grid->cell(r, field)).toString();
        return out;
    }
    QString footer(const QString &field) const
    {
        return w.Genel->footer()->text(w.list()->columnOf(field));
    }
    // The list's row of bill `adisyon` paid in `islem`.
    int rowOf(qint64 adisyon, const QString &islem = QStringLiteral("NAKIT")) const
    {
        for (int r = 0; r < w.list()->rows(); ++r)
            if (w.list()->value(r, QStringLiteral("adisyon")).toLongLong() == adisyon
                && w.list()->value(r, QStringLiteral("islem")).toString() == islem)
                return r;
        return -1;
    }
};

void save(QWidget *w, const QString &name, Engine e)
{
    const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    QVERIFY(w->grab().save(QDir(dir).filePath(
        QStringLiteral("%1_%2.png").arg(name, e == Engine::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres")))));
}

} // namespace

class TestKapaliadisyonFrm : public QObject
{
    Q_OBJECT

private slots:
    // A cashier's list of today: every paid bill with its count and sums,
    // no cancel button, the lines of the current bill underneath and
    // following it, all on the touch screen.
    void cashierListsToday()
    {
        Window x;
        QStringList problems;
        x.open(Tkapaliadisyon_frm::kCashier, [&] {
            QCOMPARE(x.w.windowTitle(), QStringLiteral("Kapalı Adisyonlar"));
            QCOMPARE(x.w.tar->date(), closedDay());
            QCOMPARE(x.column(x.w.list(), QStringLiteral("adisyon")), (QStringList{"8", "7", "1", "2", "6"}));
            QCOMPARE(x.column(x.w.list(), QStringLiteral("islem")),
                     (QStringList{"KREDI KARTI", "NAKIT", "NAKIT", "NAKIT", "KREDI KARTI"}));
            QCOMPARE(x.column(x.w.list(), QStringLiteral("tarih")).at(3), QStringLiteral("12.12.2026"));
            QCOMPARE(x.column(x.w.list(), QStringLiteral("tutar")).at(3), QStringLiteral("1.665,50"));
            QCOMPARE(x.footer(QStringLiteral("adisyon")), QStringLiteral("5"));
            QCOMPARE(x.footer(QStringLiteral("tutar")), QStringLiteral("1.900,50"));
            QCOMPARE(x.footer(QStringLiteral("ind")), QStringLiteral("25,00"));
            QCOMPARE(x.footer(QStringLiteral("servis")), QStringLiteral("50,00"));
            QVERIFY(!x.w.btn2->isVisible());
            QVERIFY(x.w.SpeedButton1->isVisible());
            QCOMPARE(x.w.list()->currentRow(), 0);
            QCOMPARE(x.column(x.w.lines(), QStringLiteral("StokAdi")), QStringList{"Ayran"});
            x.w.list()->setCurrentRow(x.rowOf(2));
            QCOMPARE(x.column(x.w.lines(), QStringLiteral("StokAdi")),
                     (QStringList{"Mercimek Çorbası", "Karışık Izgara Tabağı Özel Soslu Büyük Boy", "%d Ayran"}));
            QCOMPARE(x.column(x.w.lines(), QStringLiteral("Adet")), (QStringList{"2", "1,5", "10"}));
            problems = touchProblems(&x.w);
            // Sums stand whole under their columns.
            for (QLabel *sum : x.w.Genel->footer()->findChildren<QLabel *>())
                if (sum->isVisible() && sum->fontMetrics().horizontalAdvance(sum->text()) > sum->contentsRect().width())
                    problems << QStringLiteral("footer \"%1\" is cut").arg(sum->text());
            save(&x.w, QStringLiteral("kapaliadisyon_1024x768"), x.db().engine());
            QTest::mouseClick(x.w.btn1, Qt::LeftButton);
        });
        QVERIFY(!x.w.isVisible());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // Another day picked lists that day's bills; the next showing starts
    // from today again.
    void anotherDay()
    {
        Window x;
        x.open(Tkapaliadisyon_frm::kCashier, [&] {
            x.w.tar->setDate(closedDay().addDays(-1));
            QCOMPARE(x.column(x.w.list(), QStringLiteral("adisyon")), QStringList{"3"});
            QCOMPARE(x.footer(QStringLiteral("tutar")), QStringLiteral("40,00"));
            x.w.tar->setDate(closedDay().addDays(1));
            QCOMPARE(x.w.list()->rows(), 0);
            QCOMPARE(x.footer(QStringLiteral("adisyon")), QStringLiteral("0"));
            QCOMPARE(x.w.lines()->rows(), 0);
        });
        x.open(Tkapaliadisyon_frm::kCashier, [&] {
            QCOMPARE(x.w.tar->date(), closedDay());
            QCOMPARE(x.w.list()->rows(), 5);
        });
    }

    // A payment type picked in the list is saved at once, with the cash
    // book; the list shows it read back, on the same bill.
    void paymentTypePicked()
    {
        Window x;
        x.open(Tkapaliadisyon_frm::kCashier, [&] {
            const int row = x.rowOf(1);
            x.w.list()->setCurrentRow(row);
            const QModelIndex at = x.w.list()->cell(row, QStringLiteral("islem"));
            x.w.list()->edit(at);
            QComboBox *list = nullptr;
            for (QComboBox *c : x.w.list()->viewport()->findChildren<QComboBox *>())
                if (c->isVisible())
                    list = c;
            QVERIFY(list);
            list->hidePopup();
            // The point of sale's types, without credit.
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->itemText(1), QStringLiteral("KREDI KARTI"));
            list->setCurrentIndex(1);
            emit list->activated(1);
            QTRY_COMPARE(x.w.list()->currentValue(QStringLiteral("islem")).toString(), QStringLiteral("KREDI KARTI"));
            QCOMPARE(x.w.list()->currentValue(QStringLiteral("adisyon")).toLongLong(), 1);
        });
        QCOMPARE(rowsOf(x.db(), QStringLiteral("SELECT islem FROM Q_adisyon WHERE adisyon = 1"), {"islem"}),
                 QList<QStringList>{{"islem=KREDI KARTI"}});
        QCOMPARE(rowsOf(x.db(), QStringLiteral("SELECT Q_odemetipi FROM Q_kasa_detay WHERE ADEGIS = 1"), {"Q_odemetipi"}),
                 QList<QStringList>{{"Q_odemetipi=KREDI KARTI"}});
    }

    // A payment type picked on a bill another terminal cancelled after the
    // list was read: the person is told, nothing is written (the other
    // terminal's deletion stands), and the list is read again without it.
    void paymentTypeOfABillCancelledElsewhere()
    {
        Window x;
        auto other = x.f.dbf.openSecond();
        x.open(Tkapaliadisyon_frm::kCashier, [&] {
            const int row = x.rowOf(1);
            QVERIFY(row >= 0);
            for (const char *sql : {"DELETE FROM Q_adisyon WHERE adisyon = 1", "DELETE FROM Q_kasa_detay WHERE ADEGIS = 1"})
                Query(*other, QString::fromLatin1(sql)).exec();
            x.w.list()->setCurrentRow(row);
            x.w.list()->edit(x.w.list()->cell(row, QStringLiteral("islem")));
            QComboBox *list = nullptr;
            for (QComboBox *c : x.w.list()->viewport()->findChildren<QComboBox *>())
                if (c->isVisible())
                    list = c;
            QVERIFY(list);
            list->hidePopup();
            list->setCurrentIndex(1);
            emit list->activated(1);
            QTRY_COMPARE(x.column(x.w.list(), QStringLiteral("adisyon")), (QStringList{"8", "7", "2", "6"}));
            QCOMPARE(x.f.prompts.messages, QStringList{"1 Nolu adisyon başka bir terminalde iptal edilmiş  !"});
        });
        QCOMPARE(x.count(QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE adisyon = 1")), 0);
        QCOMPARE(x.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE ADEGIS = 1")), 0);
    }

    // "Adisyon Yaz" prints the current bill on the hall's bill printer.
    void reprintTheCurrentBill()
    {
        Window x;
        x.open(Tkapaliadisyon_frm::kCashier, [&] {
            x.w.list()->setCurrentRow(x.rowOf(2));
            QTest::mouseClick(x.w.SpeedButton1, Qt::LeftButton);
        });
        QCOMPARE(fileContents(x.f.dbf.path(QStringLiteral("adisyon.prn"))),
                 expectedPrintout(QStringLiteral("orders/expected/closed_bill_reprint.prn")));
    }

    // An administrator cancels bill 2: it leaves the list and the kitchen
    // printers get the ticket.
    void administratorCancels()
    {
        Window x;
        x.f.prompts.inputAnswers.enqueue(QStringLiteral("2"));
        x.f.prompts.taskAnswers.enqueue(100);
        x.open(Tkapaliadisyon_frm::kAdmin, [&] {
            QVERIFY(x.w.btn2->isVisible());
            QCOMPARE(x.w.btn2->text(), QStringLiteral("Adisyon İptal"));
            x.w.list()->setCurrentRow(x.rowOf(1));
            QTest::mouseClick(x.w.btn2, Qt::LeftButton);
            QCOMPARE(x.column(x.w.list(), QStringLiteral("adisyon")), (QStringList{"8", "7", "1", "6"}));
            QCOMPARE(x.w.list()->currentValue(QStringLiteral("adisyon")).toLongLong(), 1);
            QCOMPARE(x.footer(QStringLiteral("tutar")), QStringLiteral("235,00"));
        });
        QCOMPARE(x.bookedRowsOf(2), 0);
        QCOMPARE(fileContents(x.f.dbf.path(QStringLiteral("mutfak.prn"))),
                 expectedPrintout(QStringLiteral("orders/expected/closed_bill_cancel.prn")));
    }

    // Shown in no mode the pad gives, it lists nothing.
    void noMode()
    {
        Window x;
        x.open(0, [&] {
            QCOMPARE(x.w.list()->rows(), 0);
            QVERIFY(!x.w.btn2->isVisible());
        });
    }

    // "Adisyon Kontrol" on the main screen asks the pad for code 4447; an
    // administrator's code opens the list with "Adisyon İptal", a cashier's
    // without it.
    void fromTheMainScreen_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("administrator") << QStringList{"btnDokuz", "btnDokuz", "btnDokuz", "btnDokuz"} << true;
        QTest::newRow("cashier") << QStringList{"btnBir", "btnBir", "btnBir", "btnBir"} << false;
    }
    void fromTheMainScreen()
    {
        QFETCH(QStringList, keys);
        QFETCH(bool, cancel);
        DbFixture db(QStringLiteral("demo"));
        WindowedStart start(db);
        start.start(QStringLiteral("DEMO-TERMINAL"), QStringLiteral("Ayşe Kasiyer"));
        Tanamenu_frm *main = start.showMain(QStringLiteral("SALON"), QSize(1024, 768));
        QTimer guard;
        closeModalsAfter(guard, 20000);
        bool opened = false;
        bool cancelShown = !cancel;
        int tag = 0;
        whenModal(QStringLiteral("sifresor_frm"), [&](QWidget *pad) {
            whenModal(QStringLiteral("kapaliadisyon_frm"), [&](QWidget *w) {
                opened = true;
                auto *list = static_cast<Tkapaliadisyon_frm *>(w);
                tag = list->tag();
                cancelShown = list->btn2->isVisible();
                press(w, {"btn1"});
            });
            press(pad, keys + QStringList{"btnGiris"});
        });
        QTest::mouseClick(main->button(QStringLiteral("AdvGlowButton3")), Qt::LeftButton);
        guard.stop();
        QVERIFY(opened);
        QCOMPARE(tag, cancel ? Tkapaliadisyon_frm::kAdmin : Tkapaliadisyon_frm::kCashier);
        QCOMPARE(cancelShown, cancel);
        QCOMPARE(start.session.ctx.kapaliadisyon_modu, tag);
    }

    // The whole way through the program's own dialogs: the pad, the list,
    // the bill number question with its warning, the confirmation.
    void cancelThroughTheRealDialogs()
    {
        DbFixture db(QStringLiteral("demo"));
        BookedBill bill = billTwo();
        bill.adisyon = 900;
        bill.at = QDateTime(QDate(2026, 12, 12), QTime(20, 0));
        bookBill(db.db(), bill);
        departmentPrintersToFiles(db);
        WindowedStart start(db);
        start.start(QStringLiteral("DEMO-TERMINAL"), QStringLiteral("Ayşe Kasiyer"));
        Tanamenu_frm *main = start.showMain(QStringLiteral("SALON"), QSize(1024, 768));
        QTimer guard;
        closeModalsAfter(guard, 30000);
        QString footer;
        QStringList listed;
        whenModal(QStringLiteral("sifresor_frm"), [&](QWidget *pad) {
            whenModal(QStringLiteral("kapaliadisyon_frm"), [&](QWidget *w) {
                auto *list = static_cast<Tkapaliadisyon_frm *>(w);
                whenModal(QStringLiteral("TaskDialog1"), [&, list](QWidget *sor) {
                    footer = sor->findChild<QLabel *>(QStringLiteral("footer"))->text();
                    sor->findChild<QLineEdit *>(QStringLiteral("input"))->setText(QStringLiteral("900"));
                    save(sor, QStringLiteral("kapaliadisyon_sor"), db.engine());
                    whenModal(QStringLiteral("TaskDialog1"), [&, list](QWidget *evet) {
                        whenModal(QStringLiteral("kapaliadisyon_frm"), [&, list](QWidget *) {
                            for (int r = 0; r < list->list()->rows(); ++r)
                                listed << list->list()->value(r, QStringLiteral("adisyon")).toString();
                            press(list, {"btn1"});
                        });
                        press(evet, {"command100"});
                    });
                    press(sor, {"command1"});
                });
                press(w, {"btn2"});
            });
            press(pad, {"btnDokuz", "btnDokuz", "btnDokuz", "btnDokuz", "btnGiris"});
        });
        QTest::mouseClick(main->button(QStringLiteral("AdvGlowButton3")), Qt::LeftButton);
        guard.stop();
        QCOMPARE(footer, QStringLiteral("Adisyona ait tüm bilgiler silinecek"));
        QVERIFY(listed.isEmpty());
        QCOMPARE(countOf(db.db(), QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE adisyon = 900")), 0);
        QCOMPARE(countOf(db.db(), QStringLiteral("SELECT count(*) AS n FROM Q_bugs WHERE sebep = 'Adisyon Iptal'")), 1);
        QVERIFY(fileContents(db.path(QStringLiteral("mutfak.prn"))).startsWith("\x1b!\x1a\r\nADISYON IPTAL\r\n"));
    }
};

JUX_KIOSK_TEST_MAIN(TestKapaliadisyonFrm)
#include "tst_kapaliadisyon_frm.moc"
