// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
#include "core/db/query.h"
#include "mainscreen/table_map.h"
#include "mainscreen/table_map_view.h"
#include "support/db_fixture.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

using namespace jux;
using jux::test::DbFixture;

namespace {

// Exercises sayfaModel, which turns one hall's Q_Admin settings and its Q_master_table,
// Q_master_detay and Q_master_delete rows into a TableMap of cells, and TableMapView, which lays
// that map out, paints it and turns touches into cellClicked and cellDoubleClicked. The helpers
// write exactly the rows each test needs: makeHall creates a hall of numbered free tables, then
// occupy, addLine and queue change single tables, and cell finds a table in the built map. Every
// test uses its own hall name, and each sayfaModel call gets this fixed noon so the minutes behind
// an alarm never depend on the clock. minutesSince, the time arithmetic under the alarm, is also
// checked on its own.
const QDateTime kNow(QDate(2026, 12, 12), QTime(12, 0, 0));

void run(Database &db, const QString &sql)
{
    Query(db, sql).exec();
}

// A hall of its own with `tables` free tables "1".."n".
void makeHall(Database &db, const QString &hall, int tables, bool masaac = false)
{
    // masaac goes onto the hall's Q_Admin row; gridArithmetic shows that it adds a new-table cell
    // to the map.
    Query(db, QStringLiteral("INSERT INTO Q_Admin (hall_name, masaac) VALUES (:h, :a)"))
        .bind(QStringLiteral("h"), hall).bind(QStringLiteral("a"), masaac).exec();
    // One prepared statement is bound again and executed for each table, with sira equal to the
    // number so map order follows 1..n.
    Query add(db, QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, sira) VALUES (:h, :m, :s)"));
    for (int i = 1; i <= tables; ++i)
        add.bind(QStringLiteral("h"), hall).bind(QStringLiteral("m"), QString::number(i)).bind(QStringLiteral("s"), i).exec();
}

void occupy(Database &db, const QString &hall, const QString &masa, const QString &waiter, double subtotal,
            bool printed = false)
{
    // adisyaz holds the printed flag: cellTextsAndPictures shows a printed table getting
    // BillPrinted, and a waiter of BLOKE getting Blocked.
    Query(db, QStringLiteral("UPDATE Q_master_table SET waiter = :w, subtotal = :s, adisyaz = :p "
                             "WHERE hall_name = :h AND Masa = :m"))
        .bind(QStringLiteral("w"), waiter).bind(QStringLiteral("s"), subtotal).bind(QStringLiteral("p"), printed)
        .bind(QStringLiteral("h"), hall).bind(QStringLiteral("m"), masa).exec();
}

void addLine(Database &db, const QString &hall, const QString &masa, const QString &time)
{
    // Each line costs 20 and carries sip_time as HH:mm:ss text; colours uses that time as the
    // table's last order.
    Query(db, QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteAdi, adet, total, sip_time) "
                             "VALUES (:h, :m, 'Çay', 1, 20, :t)"))
        .bind(QStringLiteral("h"), hall).bind(QStringLiteral("m"), masa).bind(QStringLiteral("t"), time).exec();
}

void queue(Database &db, const QString &hall, const QString &masa)
{
    // cellTextsAndPictures shows a row like this turning the table's picture into Kitchen.
    Query(db, QStringLiteral("INSERT INTO Q_master_delete (hall_name, masa, ReceteAdi, adet, gndr) "
                             "VALUES (:h, :m, 'Çay', 1, 'gonder')"))
        .bind(QStringLiteral("h"), hall).bind(QStringLiteral("m"), masa).exec();
}

const MapCell &cell(const TableMap &map, const QString &masa)
{
    // Linear search by table code.
    for (const MapCell &c : map.cells)
        if (c.masa == masa)
            return c;
    // A missing code yields one shared default MapCell, so the test fails on its comparisons
    // instead of returning a dangling reference.
    static MapCell none;
    return none;
}

} // namespace

class TestTableMap : public QObject
{
    Q_OBJECT

private slots:
    void gridArithmetic()
    {
        DbFixture f;
        makeHall(f.db(), QStringLiteral("ON ÜÇ"), 13);
        // 13 tables over 6 columns give 3 rows and one cell per table.
        TableMap map = sayfaModel(f.db(), QStringLiteral("ON ÜÇ"), 6, kNow);
        QCOMPARE(map.rows, 3);
        QCOMPARE(map.cells.size(), 13);

        // With masaac the same 13 tables give 14 cells and 4 rows.
        makeHall(f.db(), QStringLiteral("AÇIK"), 13, true);
        map = sayfaModel(f.db(), QStringLiteral("AÇIK"), 6, kNow);
        QCOMPARE(map.rows, 4);
        // The new-table cell follows the last table: second cell of the third row.
        QCOMPARE(map.cells.size(), 14);
        // Cells run in row-major order: table 13 is index 12 = 2 × 6 + 0, the third row's first
        // cell, so the new-table cell at 13 is that row's second.
        QCOMPARE(map.cells.at(13).picture, int(MapCell::NewTable));
        TableMapView view;
        view.setMap(map);
        QCOMPARE(view.cellRect(13).topLeft(), view.cellRect(2 * 6 + 1).topLeft());
        // codeOf gives an empty code for the new-table cell and the table code for a real one.
        QCOMPARE(view.codeOf(13), QString());
        QCOMPARE(view.codeOf(0), QStringLiteral("1"));
    }

    void tablesInMapOrderWithoutTheReservedCode()
    {
        DbFixture f;
        run(f.db(), QStringLiteral("INSERT INTO Q_Admin (hall_name) VALUES ('TERAS')"));
        // Rows go in out of sira order, so the expected list proves sorting by sira, and Masa '0'
        // is kept out of the cells.
        run(f.db(), QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, sira) VALUES "
                                   "('TERAS', 'T3', 3), ('TERAS', '0', 0), ('TERAS', 'T1', 1), ('TERAS', 'T2', 2)"));
        const TableMap map = sayfaModel(f.db(), QStringLiteral("TERAS"), 6, kNow);
        QStringList codes;
        for (const MapCell &c : map.cells)
            codes << c.masa;
        QCOMPARE(codes, (QStringList{"T1", "T2", "T3"}));
        // The reserved row still counts for the grid's size.
        QCOMPARE(map.rows, 1);
    }

    void cellTextsAndPictures()
    {
        DbFixture f;
        Database &db = f.db();
        makeHall(db, QStringLiteral("SALON2"), 6);
        occupy(db, QStringLiteral("SALON2"), QStringLiteral("1"), QStringLiteral("Abdurrahman Yılmaz"), 1234.5);
        occupy(db, QStringLiteral("SALON2"), QStringLiteral("2"), QStringLiteral("Ali"), 80, true);
        occupy(db, QStringLiteral("SALON2"), QStringLiteral("3"), QStringLiteral("BLOKE"), 0);
        occupy(db, QStringLiteral("SALON2"), QStringLiteral("4"), QStringLiteral("Ali"), 45, true);
        queue(db, QStringLiteral("SALON2"), QStringLiteral("4"));
        const TableMap map = sayfaModel(db, QStringLiteral("SALON2"), 6, kNow);

        // The code is padded to six characters, the waiter cut to nine letters and the subtotal
        // written with '.' for thousands and ',' for decimals, each part after a \r.
        QCOMPARE(cell(map, "1").text, QStringLiteral("1     \rAbdurrahm\r1.234,50"));
        QCOMPARE(cell(map, "1").picture, int(MapCell::Open));
        QCOMPARE(cell(map, "2").picture, int(MapCell::BillPrinted));
        QCOMPARE(cell(map, "3").picture, int(MapCell::Blocked));
        // Waiting for the kitchen shows whether or not the bill was printed.
        QCOMPARE(cell(map, "4").picture, int(MapCell::Kitchen));
        // A free table shows only its padded code, is not occupied and has no picture.
        QCOMPARE(cell(map, "5").text, QStringLiteral("5     "));
        QVERIFY(!cell(map, "5").occupied);
        QCOMPARE(cell(map, "5").picture, int(MapCell::None));
    }

    void customerInsteadOfWaiter_data()
    {
        QTest::addColumn<QString>("hesadi");
        QTest::addColumn<QString>("shown");
        QTest::newRow("customer") << "Deniz Turizm A.Ş." << "Deniz Tur";
        QTest::newRow("walk-in") << "Günlük Müsteri" << "Mehmet";
        QTest::newRow("none") << "" << "Mehmet";
    }

    void customerInsteadOfWaiter()
    {
        QFETCH(QString, hesadi);
        QFETCH(QString, shown);
        DbFixture f;
        makeHall(f.db(), QStringLiteral("VIP"), 1);
        // With view_table set on the hall, a named customer in HESADI takes the waiter's place in
        // the cell.
        run(f.db(), QStringLiteral("UPDATE Q_Admin SET view_table = 1 WHERE hall_name = 'VIP'"));
        occupy(f.db(), QStringLiteral("VIP"), QStringLiteral("1"), QStringLiteral("Mehmet"), 10);
        Query(f.db(), QStringLiteral("UPDATE Q_master_table SET HESADI = :c WHERE hall_name = 'VIP'"))
            .bind(QStringLiteral("c"), hesadi).exec();
        const TableMap map = sayfaModel(f.db(), QStringLiteral("VIP"), 6, kNow);
        // The second \r part is cut to nine characters as waiters are: 'Deniz Turizm A.Ş.' shows
        // 'Deniz Tur', while 'Günlük Müsteri' and an empty HESADI fall back to the waiter.
        QCOMPARE(map.cells.at(0).text.split(u'\r').at(1), shown);
    }

    void colours_data()
    {
        QTest::addColumn<QString>("lastOrder");
        QTest::addColumn<bool>("alarm");
        QTest::newRow("5 minutes") << "11:55:00" << false;
        // sure = 10 is the limit in minutes: exactly ten raises no alarm and twelve does, so the
        // limit must be passed.
        QTest::newRow("exactly 10 minutes") << "11:50:00" << false;
        QTest::newRow("12 minutes") << "11:48:00" << true;
        // Hours count too: an hour and five minutes is overdue.
        QTest::newRow("1 hour 5 minutes") << "10:55:00" << true;
        // A last order later than now was yesterday's.
        QTest::newRow("yesterday") << "12:30:00" << true;
        QTest::newRow("no time") << "" << false;
    }

    void colours()
    {
        QFETCH(QString, lastOrder);
        QFETCH(bool, alarm);
        DbFixture f;
        makeHall(f.db(), QStringLiteral("ALARM"), 2);
        // Alarm colour blue (0x00BBGGRR), the table's own colour red.
        run(f.db(), QStringLiteral("UPDATE Q_Admin SET sure = 10, RNK = '16711680' WHERE hall_name = 'ALARM'"));
        run(f.db(), QStringLiteral("UPDATE Q_master_table SET RNK = '255' WHERE hall_name = 'ALARM'"));
        occupy(f.db(), QStringLiteral("ALARM"), QStringLiteral("1"), QStringLiteral("Ali"), 20);
        // Without a line the table has no last order and so no alarm.
        if (!lastOrder.isEmpty())
            addLine(f.db(), QStringLiteral("ALARM"), QStringLiteral("1"), lastOrder);
        const TableMap map = sayfaModel(f.db(), QStringLiteral("ALARM"), 6, kNow);
        QCOMPARE(map.cells.at(0).alarm, alarm);
        // The alarm colour replaces the table's red only when alarm is true.
        QCOMPARE(map.cells.at(0).color, alarm ? QColor(0, 0, 255) : QColor(255, 0, 0));
        // Table 2 is free with no lines, so it keeps the table colour in every row.
        QCOMPARE(map.cells.at(1).color, QColor(255, 0, 0));
    }

    void minutesSince_data()
    {
        QTest::addColumn<QString>("sonsip");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("minutes");
        // Seconds are dropped: 12:00:00 to 12:12:59 counts 12 whole minutes.
        QTest::newRow("same hour") << "12:00:00" << QTime(12, 12, 59) << 12;
        // 10:55 to 12:00 is 60 + 5 = 65.
        QTest::newRow("hours count") << "10:55:00" << QTime(12, 0) << 65;
        // A last order after now wraps over midnight: 23:50 to 00:05 is 10 + 5 = 15.
        QTest::newRow("across midnight") << "23:50:00" << QTime(0, 5) << 15;
        // Text that is not a time gives -1.
        QTest::newRow("no time") << "abc" << QTime(12, 0) << -1;
    }

    void minutesSince()
    {
        QFETCH(QString, sonsip);
        QFETCH(QTime, now);
        QFETCH(int, minutes);
        QCOMPARE(jux::minutesSince(sonsip, now), minutes);
    }

    void anotherTerminalsChangeShowsAtTheNextRebuild()
    {
        DbFixture f;
        makeHall(f.db(), QStringLiteral("ORTAK"), 3);
        TableMap map = sayfaModel(f.db(), QStringLiteral("ORTAK"), 6, kNow);
        QVERIFY(!map.cells.at(1).occupied);
        // openSecond gives another connection to the same database, standing for another terminal.
        auto other = f.openSecond();
        occupy(*other, QStringLiteral("ORTAK"), QStringLiteral("2"), QStringLiteral("Zeynep"), 99);
        // Rebuilding reads the rows again, so the other connection's write shows without anything
        // on the first being refreshed.
        map = sayfaModel(f.db(), QStringLiteral("ORTAK"), 6, kNow);
        QVERIFY(map.cells.at(1).occupied);
        // cells.at(1) is table "2" by sira; its last line is the 99 subtotal in the cells' number
        // format.
        QVERIFY(map.cells.at(1).text.endsWith(QStringLiteral("99,00")));
    }

    // Only a cell answers a touch: the blank space around the cells is no
    // empty cell and opens no new table.
    void onlyCellsAnswerATouch()
    {
        TableMap map;
        // A hand-built map: 7 cells over 6 columns of width 80, so the second row holds one cell
        // and five empty places.
        map.columns = 6;
        map.rows = 2;
        map.cellWidth = 80;
        for (int i = 1; i <= 7; ++i) {
            MapCell c;
            c.masa = QString::number(i);
            c.text = c.masa + QStringLiteral("     ");
            map.cells << c;
        }
        TableMapView view;
        view.setMap(map);
        // At 600 wide the view passes the 6 × 80 = 480 of the columns, leaving blank space right
        // of and under the grid to touch.
        view.resize(600, 400);
        QSignalSpy clicks(&view, &TableMapView::cellClicked);
        QSignalSpy doubles(&view, &TableMapView::cellDoubleClicked);
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, 390));   // under the last row
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(590, 40));    // right of the last column
        QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(590, 390));
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(doubles.count(), 0);
        // cellRect(1) is table "2"; cellRect(9), the second row's fourth place, lies inside the
        // grid past the last of the 7 cells, so its click carries an empty code.
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.cellRect(1).center());
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.cellRect(9).center()); // an empty cell
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(clicks.at(0).at(0).toString(), QStringLiteral("2"));
        QCOMPARE(clicks.at(1).at(0).toString(), QString());
    }

    // What a cell says fits the cell: long codes, names and amounts get a
    // smaller font, or go on over another line, and the name and amount
    // stand under the picture.
    void cellTextsFitTheirCells()
    {
        DbFixture f;
        Database &db = f.db();
        makeHall(db, QStringLiteral("DAR"), 3);
        // Renaming table 3 to BA123 gives a five-character code to fit.
        run(db, QStringLiteral("UPDATE Q_master_table SET Masa = 'BA123' WHERE hall_name = 'DAR' AND Masa = '3'"));
        // A long waiter name and the printed amount 12345.5 are the widest texts; table 2 waits
        // for the kitchen.
        occupy(db, QStringLiteral("DAR"), QStringLiteral("1"), QStringLiteral("Mehmet Garson"), 12345.5, true);
        occupy(db, QStringLiteral("DAR"), QStringLiteral("BA123"), QStringLiteral("Zeynep"), 9);
        queue(db, QStringLiteral("DAR"), QStringLiteral("2"));
        TableMapView view;
        view.setMap(sayfaModel(db, QStringLiteral("DAR"), 6, kNow));
        // One row of six 80-wide columns.
        view.resize(6 * 80, 84);
        for (int i = 0; i < 3; ++i) {
            const QRect cell = view.cellRect(i);
            const QRect picture = view.pictureRect(i);
            for (const TableMapView::TextLine &line : view.cellText(i)) {
                QVERIFY2(cell.contains(line.rect), qPrintable(line.text));
                // Each line's text must fit its rect in the font the view chose for that line, and
                // stay out of the picture.
                QVERIFY2(QFontMetrics(line.font).horizontalAdvance(line.text) <= line.rect.width(), qPrintable(line.text));
                QVERIFY2(!line.rect.intersects(picture), qPrintable(line.text));
            }
        }
        // In a cell a fingertip wide the name goes on over a second line
        // rather than the cell growing wider than its column.
        const QList<TableMapView::TextLine> first = view.cellText(0);
        QStringList under;
        for (qsizetype i = 1; i < first.size(); ++i) {
            under << first.at(i).text;
            // Every line after the code starts below the picture's bottom.
            QVERIFY(first.at(i).rect.top() > view.pictureRect(0).bottom());
        }
        QCOMPARE(first.first().text, QStringLiteral("1"));
        // The waiter is cut to nine letters, 'Mehmet Ga', and the amount reads 12.345,50.
        QCOMPARE(under.join(u' '), QStringLiteral("Mehmet Ga 12.345,50"));
        // QRect::right is inclusive, so the third cell ending at 3 × 80 − 1 = 239 shows each
        // column kept 80 wide.
        QCOMPARE(view.cellRect(2).right(), 3 * 80 - 1);
    }

    void screenshotOfEveryCellKind()
    {
        DbFixture f;
        Database &db = f.db();
        makeHall(db, QStringLiteral("BAHÇE"), 7, true);
        // RNK '255' in 0x00BBGGRR order makes red the alarm colour, with a limit of 10 minutes.
        run(db, QStringLiteral("UPDATE Q_Admin SET sure = 10, RNK = '255' WHERE hall_name = 'BAHÇE'"));
        occupy(db, QStringLiteral("BAHÇE"), QStringLiteral("1"), QStringLiteral("Mehmet"), 245.5);
        occupy(db, QStringLiteral("BAHÇE"), QStringLiteral("2"), QStringLiteral("Zeynep"), 120, true);
        occupy(db, QStringLiteral("BAHÇE"), QStringLiteral("3"), QStringLiteral("BLOKE"), 0);
        occupy(db, QStringLiteral("BAHÇE"), QStringLiteral("4"), QStringLiteral("Mehmet"), 60);
        queue(db, QStringLiteral("BAHÇE"), QStringLiteral("4"));
        occupy(db, QStringLiteral("BAHÇE"), QStringLiteral("5"), QStringLiteral("Ali"), 80);
        // Table 5's last order at 11:30 is 30 minutes before kNow, past the limit, so its cell
        // shows the alarm.
        addLine(db, QStringLiteral("BAHÇE"), QStringLiteral("5"), QStringLiteral("11:30:00"));
        TableMapView view;
        // Four columns here, so the 7 tables and the new-table cell fill two rows.
        view.setMap(sayfaModel(db, QStringLiteral("BAHÇE"), 4, kNow));
        view.resize(view.sizeHint());
        const QImage shot = view.grab().toImage();
        QVERIFY(!shot.isNull());
        // The alarm cell is painted in the alarm colour.
        QCOMPARE(shot.pixelColor(view.cellRect(4).bottomLeft() + QPoint(10, -8)), QColor(255, 0, 0));
        // The image goes into a screenshots folder beside the test binary, one file per database
        // engine, and its path is logged.
        const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
        QDir().mkpath(dir);
        const QString path = QDir(dir).filePath(QStringLiteral("table_map_%1.png")
                                                    .arg(f.engine() == Engine::Sqlite ? "sqlite" : "postgres"));
        QVERIFY(shot.save(path));
        qInfo("table map screenshot: %s", qPrintable(path));
    }
};

// QTEST_MAIN gives these tests a full QApplication, which the widget tests need.
QTEST_MAIN(TestTableMap)
#include "tst_table_map.moc"
