// JUX_DB_TEST: the demo data set on both engines.
#include "core/session/session.h"
#include "mainscreen/anamenu_frm.h"
#include "mainscreen/table_map_view.h"
#include "orders/ekle_frm.h"
#include "startup/login_frm.h"
#include "support/session_fixture.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace jux;

// Logs in to the demo database as a new user would and keeps screenshots of
// the login keypad and the main screen for the reader of the test output.
class TestDemoScreens : public QObject
{
    Q_OBJECT

private:
    static void save(QWidget *w, const QString &name, Engine e)
    {
        const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
        QDir().mkpath(dir);
        const QString path = QDir(dir).filePath(
            QStringLiteral("%1_%2.png").arg(name, e == Engine::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres")));
        QVERIFY(w->grab().save(path));
        qInfo("screenshot: %s", qPrintable(path));
    }

private slots:
    void cashierLogsInToTheDefaultHall()
    {
        test::SessionFixture f(QStringLiteral("demo"));
        Tanamenu_frm main(f.s);
        bool shown = false;
        Tlogin_frm login(f.s, [&] {
            main.FormShow(login.edt1->text());
            main.resize(1280, 800);
            main.show();
            shown = true;
        });
        login.terminalSerial = QStringLiteral("DEMO-TERMINAL");
        login.FormCreate();
        login.show();
        save(&login, QStringLiteral("login"), f.dbf.engine());
        for (const char *key : {"btnBir", "btnBir", "btnBir", "btnBir"})
            QTest::mouseClick(login.findChild<QPushButton *>(QString::fromLatin1(key)), Qt::LeftButton);
        QTest::mouseClick(login.btnGiris, Qt::LeftButton);
        QVERIFY(shown);
        QCOMPARE(main.cash_ed->text(), QStringLiteral("Ayşe Kasiyer"));
        QCOMPARE(main.pos_ed->text(), QStringLiteral("SALON"));
        QVERIFY(main.grid->map().cells.size() >= 12);
        main.tmrTimer();
        QVERIFY(main.windowTitle().contains(QStringLiteral("Cashier: Ayşe Kasiyer")));
        save(&main, QStringLiteral("main_screen"), f.dbf.engine());

        // Order entry for a free table of the default hall.
        f.s.ctx.masano = QStringLiteral("3");
        f.s.ctx.aktif_garson = QStringLiteral("Mehmet Garson");
        Tekle_frm order;
        order.setSession(&f.s);
        order.resize(1280, 800);
        order.show();
        QVERIFY(order.isVisible());
        QVERIFY2(f.prompts.messages.isEmpty(), qPrintable(f.prompts.messages.join(u'|')));
        QVERIFY(!order.model().groups.isEmpty());
        QCoreApplication::processEvents(); // new tiles show once the event loop runs
        save(&order, QStringLiteral("order_entry"), f.dbf.engine());
        order.hide();
    }
};

QTEST_MAIN(TestDemoScreens)
#include "tst_demo_screens.moc"
