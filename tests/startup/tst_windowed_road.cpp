// JUX_DB_TEST: the demo data set on both engines, through the real windows.
#include "core/db/query.h"
#include "core/devices/clock.h"
#include "core/session/session.h"
#include "mainscreen/table_map_view.h"
#include "orders/tile_list.h"
#include "app/forms.h"
#include "app/windowed_prompts.h"
#include "support/db_fixture.h"
#include "support/printer_files.h"
#include "support/printout.h"
#include "support/when_modal.h"
#include "support/windowed_start.h"

#include <QFile>
#include <QPushButton>
#include <QtTest>
#include <functional>

using namespace jux;
using jux::test::DbFixture;
using jux::test::press;
using jux::test::whenModal;
using jux::test::fileContents;

// A waiter opens a free table on the main screen: the password pad asks the
// code and the covers, order entry takes a soup and sends it, and the
// kitchen printer gets its ticket. Every dialog is the program's own.
class TestWindowedRoad : public QObject
{
    Q_OBJECT

private slots:
    void waiterOpensATableAndSendsAnOrder()
    {
        DbFixture db{QStringLiteral("demo")};
        jux::test::departmentPrintersToFiles(db);
        Query(db.db(), QStringLiteral("UPDATE Q_Admin SET kuversor = 1 WHERE hall_name = 'SALON'")).exec();
        SystemClock clock;
        jux::test::WindowedStart windows(db, &clock);
        windows.start(QStringLiteral("DEMO-TERMINAL"), QStringLiteral("Ayşe Kasiyer"));
        if (QTest::currentTestFailed())
            return;
        const Session &session = windows.session;
        Tanamenu_frm &main = *windows.showMain(QStringLiteral("SALON"));

        // Whatever is still open after 15 s is closed, so a missing dialog
        // fails the test instead of hanging it.
        QTimer guard;
        jux::test::closeModalsAfter(guard, 15000);

        bool orderEntryShown = false;
        whenModal(QStringLiteral("sifresor_frm"), [&](QWidget *pad) {
            press(pad, {"btnIki", "btnIki", "btnIki", "btnIki", "btnGiris"});
            // The hall asks the covers on the same pad.
            QCOMPARE(pad->windowTitle(), QStringLiteral("Kuver  "));
            press(pad, {"btnIki", "btnGiris"});
            whenModal(QStringLiteral("ekle_frm"), [&](QWidget *order) {
                orderEntryShown = true;
                QCoreApplication::processEvents();
                auto *groups = order->findChild<TileList *>(QStringLiteral("AdvSmoothTileList2"));
                auto *products = order->findChild<TileList *>(QStringLiteral("AdvSmoothTileList1"));
                QVERIFY(groups && products);
                const QList<QPushButton *> groupTiles = groups->findChildren<QPushButton *>();
                for (QPushButton *b : groupTiles)
                    if (b->text() == QStringLiteral("Çorbalar"))
                        b->click();
                QCoreApplication::processEvents();
                for (QPushButton *b : products->findChildren<QPushButton *>())
                    if (b->text().startsWith(QStringLiteral("Mercimek Çorbası")))
                        b->click();
                press(order, {"btnBtnEkle", "btnGonder"});
            });
        });
        const int seven = 6; // tables 1.. in map order
        QCOMPARE(main.grid->codeOf(seven), QStringLiteral("7"));
        QTest::mouseClick(main.grid, Qt::LeftButton, {}, main.grid->cellRect(seven).center());
        guard.stop();

        QVERIFY(orderEntryShown);
        QCOMPARE(session.ctx.masano, QStringLiteral("7"));
        Query header(db.db(), QStringLiteral("SELECT waiter, pax FROM Q_master_table WHERE hall_name = 'SALON' AND Masa = '7'"));
        header.exec().next();
        QCOMPARE(header.text(QStringLiteral("waiter")), QStringLiteral("Mehmet Garson"));
        QCOMPARE(header.num(QStringLiteral("pax")), 2.0);
        Query queue(db.db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_delete WHERE hall_name = 'SALON' AND masa = '7'"));
        queue.exec().next();
        QCOMPARE(queue.integer(QStringLiteral("n")), 0);
        const QByteArray ticket = fileContents(db.path(QStringLiteral("mutfak.prn")));
        QVERIFY2(ticket.contains("Mercimek Corbasi"), ticket.constData());
        QVERIFY(fileContents(db.path(QStringLiteral("bar.prn"))).isEmpty());
        QVERIFY(main.grid->map().cells.at(seven).occupied);
        QCOMPARE(main.grid->map().cells.at(seven).picture, int(MapCell::Open));
    }
};

QTEST_MAIN(TestWindowedRoad)
#include "tst_windowed_road.moc"
