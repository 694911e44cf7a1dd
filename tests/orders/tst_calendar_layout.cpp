// The reservation calendar's views: what rows, columns and days each shows,
// which cells an event falls in, and the resource pages.
#include "orders/calendar_layout.h"

#include <QtTest>

using namespace jux;

Q_DECLARE_METATYPE(jux::CalendarView)

namespace {

// Builds resources with ids 1..n, names "Masa i" and resourceId "i".
QList<CalendarResource> resources(int n)
{
    QList<CalendarResource> out;
    for (int i = 1; i <= n; ++i)
        out << CalendarResource{i, QStringLiteral("Masa %1").arg(i), QString::number(i), {}};
    return out;
}

// The resulting id list is what layoutCalendar receives as its visible resources.
QStringList ids(const QList<CalendarResource> &rs)
{
    QStringList out;
    for (const CalendarResource &r : rs)
        out << r.resourceId;
    return out;
}

// Parses "yyyy-MM-dd HH:mm" text. The resource text is split by EventStore::splitResources, so
// "2,3" becomes two resources.
CalendarEvent ev(qint64 id, const char *from, const char *to, const QString &res)
{
    const auto fmt = QStringLiteral("yyyy-MM-dd HH:mm");
    CalendarEvent e;
    e.id = id;
    e.start = QDateTime::fromString(QString::fromLatin1(from), fmt);
    e.finish = QDateTime::fromString(QString::fromLatin1(to), fmt);
    e.resources = EventStore::splitResources(res);
    return e;
}

// Tuesday 15.12.2026: 1 on Masa 1 Tuesday evening, 2 on Masa 2 and 3 on
// Sunday, 3 on an unknown resource on Monday, 4 on Masa 1 on 3 March.
QList<CalendarEvent> events()
{
    return {ev(1, "2026-12-15 19:00", "2026-12-15 21:00", "1"), ev(2, "2026-12-20 12:00", "2026-12-20 13:00", "2,3"),
            ev(3, "2026-12-14 10:00", "2026-12-14 10:30", "77"), ev(4, "2026-03-03 09:00", "2026-03-03 10:00", "1")};
}

} // namespace

class TestCalendarLayout : public QObject
{
    Q_OBJECT

private slots:
    void views_data();
    void views();
    void weekShowsTheDayItIsOpenedOn_data();
    void weekShowsTheDayItIsOpenedOn();
    void pages_data();
    void pages();
};

// Each row gives a view opened on Tuesday 15.12.2026 together with its expected labels, columns
// and filled cells.
void TestCalendarLayout::views_data()
{
    QTest::addColumn<CalendarView>("view");
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<QString>("lastRow");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("columns");
    // "row,column=ids" of every cell that holds events.
    QTest::addColumn<QStringList>("filled");
    QTest::addColumn<QString>("firstResource");
    const QStringList threeAndUnknown{"Masa 1", "Masa 2", "Masa 3", "Kaynaksız"};
    const QStringList three{"Masa 1", "Masa 2", "Masa 3"};
    // Event 1 runs 19:00-21:00 and fills the hour rows 19 and 20 only; the 21:00 end is not a cell
    // of its own.
    QTest::newRow("Gün: hours of Tuesday") << CalendarView::Day << "00:00" << "23:00" << 24 << three
                                           << QStringList{"19,0=1", "20,0=1"} << "1";
    QTest::newRow("Zaman Aralık: one day too") << CalendarView::TimeRange << "00:00" << "23:00" << 24 << three
                                               << QStringList{"19,0=1", "20,0=1"} << "1";
    // Resource 77 is not among the three tables, so event 3 lands in the fourth column,
    // "Kaynaksız". The Sunday event 2 lies outside a Monday-to-Saturday week.
    QTest::newRow("Hafta: Monday to Saturday") << CalendarView::Week << "Pzt 14.12" << "Cmt 19.12" << 6
                                               << threeAndUnknown << QStringList{"0,3=3", "1,0=1"} << "1";
    QTest::newRow("Tüm Hafta: seven days") << CalendarView::FullWeek << "Pzt 14.12" << "Paz 20.12" << 7
                                           << threeAndUnknown
                                           << QStringList{"0,3=3", "1,0=1", "6,1=2", "6,2=2"} << "1";
    // The Gantt view transposes the week: resources become rows and days become columns.
    QTest::newRow("Gant: resources across the week")
        << CalendarView::Gantt << "Masa 1" << "Kaynaksız" << 4
        << QStringList{"Pzt 14.12", "Sal 15.12", "Çar 16.12", "Per 17.12", "Cum 18.12", "Cmt 19.12", "Paz 20.12"}
        << QStringList{"0,1=1", "1,6=2", "2,6=2", "3,0=3"} << "1";
    QStringList days;
    for (int d = 1; d <= 31; ++d)
        days << QString::number(d);
    // In the year view, rows are months and columns are days. For example, "2,2=4" is March (row
    // 2), day 3 (column 2). Resource cells are empty here.
    QTest::newRow("Yıl: twelve months, days marked")
        << CalendarView::Year << "Ocak" << "Aralık" << 12 << days
        << QStringList{"2,2=4", "11,13=3", "11,14=1", "11,19=2"} << "";
}

void TestCalendarLayout::views()
{
    QFETCH(CalendarView, view);
    QFETCH(QString, firstRow);
    QFETCH(QString, lastRow);
    QFETCH(int, rows);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, filled);
    QFETCH(QString, firstResource);
    const QDate tuesday(2026, 12, 15);
    const auto [from, to] = calendarRange(view, tuesday);
    QList<CalendarEvent> inRange;
    // Only events overlapping the half-open range [from, to) are kept. An event that merely
    // touches an edge is dropped.
    for (const CalendarEvent &e : events())
        if (e.start < to && e.finish > from)
            inRange << e;
    const QList<CalendarResource> rs = resources(3);
    const CalendarGrid g = layoutCalendar(view, tuesday, rs, ids(rs), inRange);
    QCOMPARE(g.rowCount(), rows);
    QCOMPARE(g.rowLabels.first(), firstRow);
    QCOMPARE(g.rowLabels.last(), lastRow);
    QCOMPARE(g.columnLabels, columns);
    QStringList seen;
    // The scan is row-major, so seen comes out in the same order as filled.
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.columnCount(); ++c)
            if (!g.cells[r][c].isEmpty()) {
                QStringList idTexts;
                for (qint64 id : g.cells[r][c])
                    idTexts << QString::number(id);
                seen << QStringLiteral("%1,%2=%3").arg(r).arg(c).arg(idTexts.join(u' '));
            }
    QCOMPARE(seen, filled);
    // A new event made in the first cell starts at the cell's time, on its resource.
    QCOMPARE(g.cellStart[0][0], from);
    QCOMPARE(g.cellResource[0][0], firstResource);
}

void TestCalendarLayout::pages_data()
{
    QTest::addColumn<int>("resourceCount");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("pages");
    // Nine resources at seven per page need ceil(9/7) = 2 pages.
    QTest::newRow("first of 9 by 7") << 9 << 7 << 0 << QStringList{"1", "2", "3", "4", "5", "6", "7"} << 2;
    QTest::newRow("second of 9 by 7") << 9 << 7 << 1 << QStringList{"8", "9"} << 2;
    // A page past the last one is empty, but the page count is unchanged.
    QTest::newRow("beyond the last") << 9 << 7 << 2 << QStringList{} << 2;
    QTest::newRow("by 2") << 5 << 2 << 2 << QStringList{"5"} << 3;
    // With no resources there is still one page.
    QTest::newRow("none") << 0 << 7 << 0 << QStringList{} << 1;
    // A perPage of 0 is treated as 1. Page 1 of the resulting 3 pages therefore shows resource
    // "2".
    QTest::newRow("0 per page counts as 1") << 3 << 0 << 1 << QStringList{"2"} << 3;
}

void TestCalendarLayout::pages()
{
    QFETCH(int, resourceCount);
    QFETCH(int, perPage);
    QFETCH(int, page);
    QFETCH(QStringList, shown);
    QFETCH(int, pages);
    QCOMPARE(ids(resourcePage(resources(resourceCount), page, perPage)), shown);
    QCOMPARE(resourcePageCount(resourceCount, perPage), pages);
}

// The week view shows the working days, Monday to Saturday; opened on a
// Sunday it shows that Sunday too, after the Saturday.
void TestCalendarLayout::weekShowsTheDayItIsOpenedOn_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("lastRow");
    QTest::addColumn<int>("rows");
    QTest::newRow("Monday") << QDate(2026, 12, 7) << "Cmt 12.12" << 6;
    QTest::newRow("Saturday") << QDate(2026, 12, 12) << "Cmt 12.12" << 6;
    QTest::newRow("Sunday") << QDate(2026, 12, 13) << "Paz 13.12" << 7;
}

void TestCalendarLayout::weekShowsTheDayItIsOpenedOn()
{
    QFETCH(QDate, day);
    QFETCH(QString, lastRow);
    QFETCH(int, rows);
    const auto [from, to] = calendarRange(CalendarView::Week, day);
    // Monday, Saturday and Sunday all map to the week starting Monday 7.12.
    QCOMPARE(from, QDateTime(QDate(2026, 12, 7), QTime(0, 0)));
    // The opened day always falls inside the half-open range [from, to).
    QVERIFY(from.date() <= day && day < to.date());
    const QList<CalendarResource> rs = resources(3);
    QList<CalendarEvent> none;
    const CalendarGrid g = layoutCalendar(CalendarView::Week, day, rs, ids(rs), none);
    QCOMPARE(g.rowCount(), rows);
    QCOMPARE(g.rowLabels.first(), QStringLiteral("Pzt 07.12"));
    QCOMPARE(g.rowLabels.last(), lastRow);
    // The last row starts on day 6 + rows: 12.12 with six rows, or 13.12 when Sunday adds a
    // seventh.
    QCOMPARE(g.cellStart.last().first(), QDateTime(QDate(2026, 12, 6 + rows), QTime(0, 0)));
}

QTEST_GUILESS_MAIN(TestCalendarLayout)
#include "tst_calendar_layout.moc"
