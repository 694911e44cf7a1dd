// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The course-firing window driven through its real widgets.
#include "core/db/query.h"
#include "orders/mars_frm.h"
#include "support/printer_files.h"
#include "support/printout.h"
#include "support/session_fixture.h"
#include "support/window_checks.h"

#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;
using jux::test::fileContents;

namespace {

// Holds the session fixture and the window together; the constructor fills the context (hall
// SALON, table 1, terminal name) and redirects the MUTFAK and BAR printers to files before
// setSession hands the session to the window.
struct Window
{
    SessionFixture f;
    Tmars_frm w;
    Window()
    {
        f.s.ctx.pos_ed = QStringLiteral("SALON");
        f.s.ctx.masano = QStringLiteral("1");
        f.s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
        jux::test::departmentPrintersToFiles(f.dbf, {QStringLiteral("MUTFAK"), QStringLiteral("BAR")});
        w.setSession(&f.s);
    }
    // Path of the file a department's printer writes to: "BAR" gives f.dbf.path("bar.prn"). It is
    // read back to check what was printed.
    QString device(const QString &dep) { return f.dbf.path(dep.toLower() + QStringLiteral(".prn")); }
    // Puts an item on hold in Q_mars for hall SALON, table 1, which are the same hall and table
    // the constructor sets in the context.
    void hold(const QString &madi, double adet)
    {
        Query(f.db(), QStringLiteral("INSERT INTO Q_mars (hall_name, Masa, MADI, adet) VALUES ('SALON', '1', :m, :a)"))
            .bind(QStringLiteral("m"), madi)
            .bind(QStringLiteral("a"), adet)
            .exec();
    }
    // Each grid row is its first two cells joined by a space, e.g. "Köfte 1,50".
    QStringList shown()
    {
        QStringList rows;
        for (int r = 0; r < w.DBAdvGrid1->rowCount(); ++r)
            rows << w.DBAdvGrid1->item(r, 0)->text() + u' ' + w.DBAdvGrid1->item(r, 1)->text();
        return rows;
    }
    void clickRow(int row)
    {
        // The click goes to the viewport at the centre of the row's first cell, which is how the
        // row gets selected.
        const QRect cell = w.DBAdvGrid1->visualRect(w.DBAdvGrid1->model()->index(row, 0));
        QTest::mouseClick(w.DBAdvGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

} // namespace

class TestMarsFrm : public QObject
{
    Q_OBJECT

private slots:
    // Three held items, the second selected: only it is fired, the window
    // closes, and the next showing lists the other two.
    void firesTheSelectedItem()
    {
        Window x;
        x.hold(QStringLiteral("Mercimek Çorbası"), 2);
        x.hold(QStringLiteral("Ayran"), 1);
        x.hold(QStringLiteral("Köfte"), 1.5);
        QStringList first;
        QStringList problems;
        // The callback runs while exec() below holds the window open. It records the rows and the
        // problems test::touchProblems finds, selects Ayran and presses btn1.
        test::whenModal(QStringLiteral("mars_frm"), [&](QWidget *) {
            first = x.shown();
            problems = test::touchProblems(&x.w);
            x.clickRow(1);
            QTest::mouseClick(x.w.btn1, Qt::LeftButton);
        });
        QCOMPARE(x.w.exec(), int(QDialog::Accepted));
        QCOMPARE(first, (QStringList{"Mercimek Çorbası 2", "Ayran 1", "Köfte 1,50"}));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        QCOMPARE(x.w.windowTitle(), QStringLiteral("Marş"));
        // Only the selected Ayran reaches a printer: its line, ending in CRLF, is in the BAR file,
        // and the MUTFAK file stays empty.
        QVERIFY(fileContents(x.device(QStringLiteral("BAR"))).contains("Ayran    Adet:..1\r\n"));
        QCOMPARE(fileContents(x.device(QStringLiteral("MUTFAK"))), QByteArray());

        // A second showing reads the list again and closes with btnKapat; exec's result is not
        // checked this time.
        test::whenModal(QStringLiteral("mars_frm"), [&](QWidget *) {
            first = x.shown();
            QTest::mouseClick(x.w.btnKapat, Qt::LeftButton);
        });
        x.w.exec();
        QCOMPARE(first, (QStringList{"Mercimek Çorbası 2", "Köfte 1,50"}));
    }

    // In front of the window it was opened from, centred over it.
    void centredOverTheCaller()
    {
        Window x;
        const int off = test::offCentre(x.w);
        // The offset reported by test::offCentre may be anything from 0 to 2.
        QVERIFY2(off >= 0 && off <= 2, qPrintable(QString::number(off)));
    }

    void emptyListOnlyCloses()
    {
        Window x;
        // Pressing btn1 with nothing on hold still accepts the dialog, writes no marsla.txt and
        // shows no message.
        test::whenModal(QStringLiteral("mars_frm"), [&](QWidget *) { QTest::mouseClick(x.w.btn1, Qt::LeftButton); });
        QCOMPARE(x.w.exec(), int(QDialog::Accepted));
        QVERIFY(!QFile::exists(x.f.dbf.path(QStringLiteral("marsla.txt"))));
        QVERIFY(x.f.prompts.messages.isEmpty());
    }

    // A printer that fails: the person is told, the item stays on the list
    // and the window stays open for another try.
    void failedPrinterKeepsTheItem()
    {
        Window x;
        // The MUTFAK printer is pointed at LPT1, which this test expects to be unreachable.
        Query(x.f.db(), QStringLiteral("UPDATE Q_Admin_Details SET PRNT_PATH = 'LPT1' WHERE DEPARTMENT = 'MUTFAK'")).exec();
        x.hold(QStringLiteral("Köfte"), 1);
        QStringList after;
        test::whenModal(QStringLiteral("mars_frm"), [&](QWidget *) {
            QTest::mouseClick(x.w.btn1, Qt::LeftButton);
            after = x.shown();
            QVERIFY(x.w.isVisible());
            // reject() ends the modal loop, so exec() returns Rejected.
            x.w.reject();
        });
        QCOMPARE(x.w.exec(), int(QDialog::Rejected));
        QCOMPARE(after, QStringList{QStringLiteral("Köfte 1")});
        QCOMPARE(x.f.prompts.messages,
                 QStringList{QStringLiteral("Köfte marşı (MUTFAK) yazdırılamadı: LPT1 yazıcısına ulaşılamıyor  !")});
    }
};

QTEST_MAIN(TestMarsFrm)
#include "tst_mars_frm.moc"
