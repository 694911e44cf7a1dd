// JUX_DB_TEST: the demo data set on both engines.
// The table map on the main screen of a 1024x768 touch terminal in
// service: every table occupied, by waiters with long names and with large
// amounts. All the map's columns stay on the screen, with no scroll bar
// to reach the last one, and what each cell says is whole. A screenshot
// goes to build/tests/screenshots/.
#include "core/db/query.h"
#include "mainscreen/anamenu_frm.h"
#include "mainscreen/table_map_view.h"
#include "support/kiosk_screen.h"
#include "support/screenshots.h"
#include "support/session_fixture.h"

#include <QFontMetrics>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

class TestMapScreen : public QObject
{
    Q_OBJECT

private slots:
    void everyColumnInSightWhenTablesAreBusy_data()
    {
        QTest::addColumn<QStringList>("waiters");
        QTest::addColumn<double>("subtotal");
        QTest::newRow("long names") << QStringList{"Abdurrahman Yıldırımoğlu", "Muhammed Şükrü Karagöz",
                                                   "WWWWWWWWWWWW"}
                                    << 1234567.5;
        QTest::newRow("short names, small bills") << QStringList{"Ali", "Ece"} << 45.0;
    }

    void everyColumnInSightWhenTablesAreBusy()
    {
        QFETCH(QStringList, waiters);
        QFETCH(double, subtotal);
        QScreen *screen = QGuiApplication::primaryScreen();
        QCOMPARE(screen->geometry().size(), QSize(1024, 768));

        SessionFixture f(QStringLiteral("demo"));
        f.s.ctx.lblpcadi = QStringLiteral("DEMO-TERMINAL");
        f.s.ctx.cash_ed = QStringLiteral("Ayşe Kasiyer");
        // Every table of the hall taken, the map's codes up to two digits.
        Query tables(f.db(), QStringLiteral("SELECT Masa FROM Q_master_table WHERE hall_name = 'SALON' AND Masa <> '0' "
                                            "ORDER BY sira"));
        tables.exec();
        QStringList codes;
        while (tables.next())
            codes << tables.text(QStringLiteral("Masa"));
        QVERIFY(codes.size() >= 12);
        for (int i = 0; i < codes.size(); ++i)
            Query(f.db(), QStringLiteral("UPDATE Q_master_table SET waiter = :w, subtotal = :s, adisyaz = :p, "
                                         "gelissaat = '12:00:00' WHERE hall_name = 'SALON' AND Masa = :m"))
                .bind(QStringLiteral("w"), waiters.at(i % waiters.size()))
                .bind(QStringLiteral("s"), subtotal + i)
                .bind(QStringLiteral("p"), i % 2)
                .bind(QStringLiteral("m"), codes.at(i))
                .exec();

        Tanamenu_frm main(f.s);
        main.endProcess = [] {};
        main.setScreen(screen);
        main.move(screen->availableGeometry().topLeft());
        main.FormShow(QStringLiteral("SALON"));
        main.show();
        main.activateWindow();
        QCoreApplication::processEvents();
        QCOMPARE(main.grid->map().cells.size(), codes.size());

        const auto *scroll = qobject_cast<QScrollArea *>(main.masalar);
        QVERIFY(scroll);
        jux::test::saveScreenshot(&main, QStringLiteral("map_busy_%1").arg(QTest::currentDataTag()).replace(u' ', u'_'),
                                  screen, f.dbf.engine());
        QVERIFY2(!scroll->horizontalScrollBar()->isVisible(),
                 qPrintable(QStringLiteral("a scroll bar: the map is %1 wide in %2")
                                .arg(main.grid->width())
                                .arg(scroll->viewport()->width())));
        const int columns = main.grid->map().columns;
        QVERIFY2(main.grid->cellRect(columns - 1).right() < scroll->viewport()->width(),
                 qPrintable(QStringLiteral("the last column ends at %1 of %2")
                                .arg(main.grid->cellRect(columns - 1).right())
                                .arg(scroll->viewport()->width())));
        // What a cell says is whole and readable, inside its cell.
        for (int i = 0; i < main.grid->map().cells.size(); ++i) {
            const QRect cell = main.grid->cellRect(i);
            for (const TableMapView::TextLine &line : main.grid->cellText(i)) {
                const QRect drawn =
                    QFontMetrics(line.font).boundingRect(line.rect, line.flags | Qt::TextWordWrap, line.text);
                QVERIFY2(line.rect.contains(drawn) && cell.contains(line.rect)
                             && line.font.pointSize() >= TableMapView::kReadablePoints,
                         qPrintable(QStringLiteral("'%1' in cell %2 at %3 pt").arg(line.text).arg(i)
                                        .arg(line.font.pointSize())));
            }
        }
    }
};

JUX_KIOSK_TEST_MAIN(TestMapScreen)
#include "tst_map_screen.moc"
