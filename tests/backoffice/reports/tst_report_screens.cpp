// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The report windows and the real print preview on the screens of touch
// terminals without a window manager, 1024x768 and 1280x1024: the windows
// lie on the screen with fingertip buttons, the preview covers the screen
// with its pages drawn. Screenshots of the cashier report's "Ekran" and of
// the cash reports' "Kasalar Raporu", and of the reports window with two of
// its previews, go to build/tests/screenshots/.
#include "backoffice/cash_desk/kasarapor_frm.h"
#include "backoffice/reports/raporlar_frm.h"
#include "backoffice/cash_desk/reeel_frm.h"
#include "backoffice/reports/report_range_fields.h"
#include "core/db/query.h"
#include "widgets/report_component.h"
#include "support/sales_day.h"
#include "support/kiosk_screen.h"
#include "support/screenshots.h"
#include "support/session_fixture.h"
#include "support/window_checks.h"

#include <QAction>
#include <QDir>
#include "widgets/report_preview.h"
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

using namespace jux;
using namespace jux::test;

class TestReportScreens : public QObject
{
    Q_OBJECT

private:
    // Opens the preview with `button` of `window` and checks it: in front,
    // covering the window's screen, its pages drawn.
    static void preview(QWidget *window, QPushButton *button, const QString &name, QScreen *screen, Engine e)
    {
        bool seen = false;
        whenModal(ReportComponent::previewName(), [&](QWidget *dialog) {
            seen = true;
            QTest::qWait(300); // the preview lays its pages out once shown
            QCOMPARE(dialog->geometry(), screen->availableGeometry());
            auto *pages = dialog->findChild<ReportPageView *>();
            QVERIFY(pages);
            QVERIFY(pages->pageCount() >= 1);
            saveScreenshot(dialog, name, screen, e);
            // Its own button closes it: a kiosk has no close box.
            auto *close = dialog->findChild<QAction *>(QStringLiteral("kapat"));
            QVERIFY(close);
            close->trigger();
            QVERIFY(!dialog->isVisible());
        });
        button->click();
        QVERIFY(seen);
        QVERIFY(window->isVisible());
    }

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
        writeSalesDay(f.db());
        f.s.ctx.pos_ed = QStringLiteral("SALON");
        f.s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
        const Engine e = f.dbf.engine();

        Treeel_frm cashier;
        cashier.setSession(&f.s);
        cashier.setScreen(screen);
        cashier.move(screen->geometry().topLeft());
        bool shown = false;
        whenModal(QStringLiteral("reeel_frm"), [&](QWidget *) {
            shown = true;
            QVERIFY(screen->geometry().contains(cashier.frameGeometry()));
            const QStringList problems = touchProblems(&cashier);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
            saveScreenshot(&cashier, QStringLiteral("cashier_report"), screen, e);
            preview(&cashier, cashier.btnEkran, QStringLiteral("cashier_report_ekran"), screen, e);
            cashier.btnKapat->click();
        });
        cashier.run(11);
        QVERIFY(shown);
        QVERIFY(f.prompts.messages.isEmpty());

        Tkasarapor_frm cash;
        cash.setSession(&f.s);
        cash.setScreen(screen);
        cash.move(screen->geometry().topLeft());
        shown = false;
        whenModal(QStringLiteral("kasarapor_frm"), [&](QWidget *) {
            shown = true;
            cash.findChild<QRadioButton *>(QStringLiteral("rbKasalar"))->click();
            QVERIFY(screen->geometry().contains(cash.frameGeometry()));
            const QStringList problems = touchProblems(&cash);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
            saveScreenshot(&cash, QStringLiteral("cash_reports"), screen, e);
            preview(&cash, cash.btnListele, QStringLiteral("cash_reports_kasalar"), screen, e);
            cash.btnKapat->click();
        });
        cash.exec();
        QVERIFY(shown);
        QVERIFY(f.prompts.messages.isEmpty());

        Traporlar_frm reports;
        reports.setSession(&f.s);
        reports.setScreen(screen);
        reports.move(screen->geometry().topLeft());
        shown = false;
        whenModal(QStringLiteral("raporlar_frm"), [&](QWidget *) {
            shown = true;
            // The working day of the sales fixture, past midnight.
            reports.tarihler->setRange({kCashDay, QTime(7, 0), kCashNight, QTime(5, 0)});
            QVERIFY(screen->geometry().contains(reports.frameGeometry()));
            const QStringList problems = touchProblems(&reports);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
            reports.findChild<QRadioButton *>(QStringLiteral("rburungruprap2"))->click();
            saveScreenshot(&reports, QStringLiteral("reports"), screen, e);
            preview(&reports, reports.btnListele, QStringLiteral("reports_urun_grup_analiz"), screen, e);
            reports.findChild<QRadioButton *>(QStringLiteral("rbodetip2"))->click();
            preview(&reports, reports.btnListele, QStringLiteral("reports_gunluk_kdv"), screen, e);
            reports.btnKapat->click();
        });
        reports.exec();
        QVERIFY(shown);
        QVERIFY(f.prompts.messages.isEmpty());
    }
};

// Two screens side by side, as two terminals of the sizes in question; no
// window manager decorates or places anything.
int main(int argc, char *argv[])
{
    QTEST_SET_MAIN_SOURCE_PATH
    return jux::test::runOnTerminalScreens<TestReportScreens>(argc, argv);
}

#include "tst_report_screens.moc"
