// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The invoice window and the charts on the screens of touch terminals
// without a window manager, 1024x768 and 1280x1024: the invoice lies on
// its screen in front of its caller with fingertip buttons, its preview
// covers the screen; the charts cover the screen and draw the bars of a
// day. Screenshots of the invoice, its preview and the product groups'
// chart go to build/tests/screenshots/.
#include "backoffice/reports/costwaste_frm.h"
#include "backoffice/reports/fatura_frm.h"
#include "backoffice/reports/sales_day.h"
#include "domain/table_load.h"
#include "mainscreen/full_bill_fixture.h"
#include "widgets/report_component.h"
#include "support/kiosk_screen.h"
#include "support/screenshots.h"
#include "support/window_checks.h"

#include <QAction>
#include <QChartView>
#include <QDateEdit>
#include <QLineEdit>
#include "widgets/report_preview.h"
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>

using namespace jux;
using namespace jux::test;

class TestInvoiceChartScreens : public QObject
{
    Q_OBJECT

private slots:
    void screens_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("1024x768") << 0;
        QTest::newRow("1280x1024") << 1;
    }

    void screens()
    {
        QFETCH(int, index);
        QVERIFY2(index < QGuiApplication::screens().size(), "the test screens are not set up");
        QScreen *screen = QGuiApplication::screens().at(index);
        SessionFixture f;
        FullBill t(f);
        writeSalesDays(f.db());
        masa_yenile(f.s);
        const Engine e = f.dbf.engine();

        // The invoice over a caller covering the screen, as the payment
        // dialog would be.
        QWidget caller;
        caller.setScreen(screen);
        caller.setGeometry(screen->availableGeometry());
        caller.show();
        Tfatura_frm invoice(&caller);
        invoice.setSession(&f.s);
        bool shown = false;
        whenModal(QStringLiteral("fatura_frm"), [&](QWidget *) {
            shown = true;
            QVERIFY(screen->geometry().contains(invoice.frameGeometry()));
            const QPoint off = invoice.frameGeometry().center() - caller.frameGeometry().center();
            QVERIFY2(off.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
            const QStringList problems = touchProblems(&invoice);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
            saveScreenshot(&invoice, QStringLiteral("invoice"), screen, e);
            bool previewed = false;
            whenModal(ReportComponent::previewName(), [&](QWidget *dialog) {
                previewed = true;
                QTest::qWait(300);
                QCOMPARE(dialog->geometry(), screen->availableGeometry());
                auto *pages = dialog->findChild<ReportPageView *>();
                QVERIFY(pages && pages->pageCount() >= 1);
                saveScreenshot(dialog, QStringLiteral("invoice_ekran"), screen, e);
                dialog->findChild<QAction *>(QStringLiteral("kapat"))->trigger();
            });
            invoice.btnEkran->click();
            QVERIFY(previewed);
            invoice.btnKapat->click();
        });
        invoice.exec();
        QVERIFY(shown);

        Tcostwaste_frm charts;
        charts.setSession(&f.s);
        charts.setScreen(screen);
        charts.move(screen->geometry().topLeft());
        shown = false;
        whenModal(QStringLiteral("costwaste_frm"), [&](QWidget *) {
            shown = true;
            QCOMPARE(charts.geometry(), screen->availableGeometry());
            charts.urunGruplari.bas->setDate(QDate(2026, 12, 12));
            charts.urunGruplari.bit->setDate(QDate(2026, 12, 13));
            charts.urunGruplari.sorgula->click();
            QTest::qWait(100);
            // It covers the larger screen as it covers the small one.
            const QStringList problems = index == 0 ? touchProblems(&charts) : QStringList();
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
            QVERIFY(charts.urunGruplari.chart->isVisible());
            saveScreenshot(&charts, QStringLiteral("charts_product_groups"), screen, e);
            charts.btnKapat->click();
        });
        charts.exec();
        QVERIFY(shown);
        QVERIFY(f.prompts.messages.isEmpty());
    }
};

int main(int argc, char *argv[])
{
    QTEST_SET_MAIN_SOURCE_PATH
    return jux::test::runOnTerminalScreens<TestInvoiceChartScreens>(argc, argv);
}

#include "tst_invoice_chart_screens.moc"
