/*
 * Lays out calendar events into a grid of labelled rows and columns for one of the reservation
 * views. calendarRange gives the half-open time window a view covers, and layoutCalendar builds
 * the grid for that window. In every view each cell lists the IDs of the events that overlap the
 * cell's time span and, outside the year view, belong to the cell's resource. Event times and
 * resource columns are worked out once per call before the cell loops. The labels are filled
 * before sizeGrid runs, because the grid's size is taken from the label counts.
 */
#include "orders/calendar_layout.h"

#include <QLocale>

namespace jux {

namespace {

// Built on the first call and then shared; it gives the Turkish day and month names used by
// dayLabel and the year view's rows.
const QLocale &turkish()
{
    static const QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}

// Event times as plain numbers: comparing QDateTimes converts each to UTC,
// which made a week of thousands of events slow to lay out.
struct Span
{
    qint64 from;
    qint64 to;
};

QList<Span> spansOf(const QList<CalendarEvent> &events)
{
    QList<Span> out;
    out.reserve(events.size());
    for (const CalendarEvent &e : events)
        out << Span{e.start.toMSecsSinceEpoch(), e.finish.toMSecsSinceEpoch()};
    return out;
}

// The ranges are half-open: an event ending at 10:00 is not in the 10:00 to 11:00 cell, and one
// starting at 10:00 is not in the 09:00 cell.
bool overlaps(const Span &e, qint64 from, qint64 to)
{
    return e.from < to && e.to > from;
}

struct Column
{
    QString caption;
    QString resource;
    bool unknown = false;
};

// The resources' columns come first, in the order given. At most one column for unknown resources
// follows, added only if some event's column list is exactly the single unknown column; the loop
// stops at the first such event.
QList<Column> resourceColumns(const QList<CalendarResource> &resources, const QStringList &known,
                              const QList<CalendarEvent> &events)
{
    QList<Column> out;
    for (const CalendarResource &r : resources)
        out << Column{r.caption, r.resourceId, false};
    for (const CalendarEvent &e : events)
        if (EventStore::columnsOf(e, known) == QStringList{EventStore::unknownColumn()}) {
            out << Column{unknownResourceCaption(), QString(), true};
            break;
        }
    return out;
}

// Each event's columns, worked out once for the whole grid.
QList<QStringList> columnsOfAll(const QList<CalendarEvent> &events, const QStringList &known)
{
    QList<QStringList> out;
    out.reserve(events.size());
    for (const CalendarEvent &e : events)
        out << EventStore::columnsOf(e, known);
    return out;
}

// The unknown column takes only events whose list is exactly the unknown column. A resource column
// takes any event that lists its resource, so an event on two resources shows in both columns.
bool inColumn(const QStringList &eventColumns, const Column &c)
{
    return c.unknown ? eventColumns == QStringList{EventStore::unknownColumn()} : eventColumns.contains(c.resource);
}

// Every cell starts with no events, an invalid start and an empty resource; sizes come from the
// label counts.
void sizeGrid(CalendarGrid &g)
{
    g.cells = QList<QList<QList<qint64>>>(g.rowCount(), QList<QList<qint64>>(g.columnCount()));
    g.cellStart = QList<QList<QDateTime>>(g.rowCount(), QList<QDateTime>(g.columnCount()));
    g.cellResource = QList<QList<QString>>(g.rowCount(), QList<QString>(g.columnCount()));
}

// A short Turkish weekday name, then the day and month as two digits each.
QString dayLabel(const QDate &d)
{
    return turkish().toString(d, QStringLiteral("ddd dd.MM"));
}

} // namespace

QString unknownResourceCaption()
{
    return QStringLiteral("Kaynaksız");
}

QDate weekStart(const QDate &date)
{
    // Qt numbers Monday 1 to Sunday 7, so a Wednesday (3) goes back 2 days and a Sunday (7) goes
    // back 6, to the Monday before it.
    return date.addDays(1 - date.dayOfWeek());
}

QPair<QDateTime, QDateTime> calendarRange(CalendarView view, const QDate &date)
{
    const auto day = [](const QDate &d) { return QDateTime(d, QTime(0, 0)); };
    // Every range starts at a midnight and ends at the midnight after its last day.
    switch (view) {
    case CalendarView::Day:
    case CalendarView::TimeRange:
        return {day(date), day(date.addDays(1))};
    case CalendarView::Week:
        // The working days, Monday to Saturday; on a Sunday that day too,
        // so that the week opened on it shows it.
        return {day(weekStart(date)), day(weekStart(date).addDays(date.dayOfWeek() == Qt::Sunday ? 7 : 6))};
    case CalendarView::FullWeek:
    case CalendarView::Gantt:
        return {day(weekStart(date)), day(weekStart(date).addDays(7))};
    case CalendarView::Year:
        return {day(QDate(date.year(), 1, 1)), day(QDate(date.year() + 1, 1, 1))};
    }
    return {};
}

QList<CalendarResource> resourcePage(const QList<CalendarResource> &all, int page, int perPage)
{
    // Fewer than one per page counts as one, and a negative page counts as page 0. With 10 per
    // page, page 2 holds entries 20 to 29, and a page past the end is empty.
    perPage = qMax(1, perPage);
    return all.mid(qMax(0, page) * perPage, perPage);
}

int resourcePageCount(int resourceCount, int perPage)
{
    perPage = qMax(1, perPage);
    // Rounds up and gives at least one page: 25 resources at 10 a page give (25+9)/10 = 3 pages,
    // and no resources give 1.
    return qMax(1, (resourceCount + perPage - 1) / perPage);
}

CalendarGrid layoutCalendar(CalendarView view, const QDate &date, const QList<CalendarResource> &resources,
                            const QStringList &known, const QList<CalendarEvent> &events)
{
    CalendarGrid g;
    const auto [from, to] = calendarRange(view, date);

    // The year view is twelve month rows by 31 day columns, whatever the resources.
    if (view == CalendarView::Year) {
        for (int m = 1; m <= 12; ++m)
            g.rowLabels << turkish().standaloneMonthName(m);
        for (int d = 1; d <= 31; ++d)
            g.columnLabels << QString::number(d);
        g.cellSeconds = 86400;
        sizeGrid(g);
        const QList<Span> spans = spansOf(events);
        for (int m = 0; m < 12; ++m)
            for (int d = 0; d < 31; ++d) {
                const QDate day(date.year(), m + 1, d + 1);
                // Days a month lacks, such as 30 February, keep no events and an invalid start.
                if (!day.isValid())
                    continue;
                const QDateTime start(day, QTime(0, 0));
                g.cellStart[m][d] = start;
                const qint64 a = start.toMSecsSinceEpoch(), b = start.addDays(1).toMSecsSinceEpoch();
                for (int i = 0; i < events.size(); ++i)
                    if (overlaps(spans[i], a, b))
                        g.cells[m][d] << events[i].id;
            }
        return g;
    }

    // The Gantt view turns the grid around: resources, including any unknown row, are the rows,
    // and the week's seven days are the columns.
    if (view == CalendarView::Gantt) {
        const QList<Column> rows = resourceColumns(resources, known, events);
        for (const Column &r : rows)
            g.rowLabels << r.caption;
        for (int d = 0; d < 7; ++d)
            g.columnLabels << dayLabel(from.date().addDays(d));
        g.cellSeconds = 86400;
        sizeGrid(g);
        const QList<QStringList> eventColumns = columnsOfAll(events, known);
        const QList<Span> spans = spansOf(events);
        for (int d = 0; d < 7; ++d) {
            const QDateTime start = from.addDays(d);
            const qint64 a = start.toMSecsSinceEpoch(), b = start.addDays(1).toMSecsSinceEpoch();
            for (int r = 0; r < rows.size(); ++r) {
                g.cellStart[r][d] = start;
                g.cellResource[r][d] = rows[r].resource;
                for (int i = 0; i < events.size(); ++i)
                    if (overlaps(spans[i], a, b) && inColumn(eventColumns[i], rows[r]))
                        g.cells[r][d] << events[i].id;
            }
        }
        return g;
    }

    const QList<Column> columns = resourceColumns(resources, known, events);
    for (const Column &c : columns)
        g.columnLabels << c.caption;
    QList<QDateTime> rowStarts;
    // The remaining views put resources in columns. Day and TimeRange have one row for each of the
    // 24 hours from midnight; Week and FullWeek have one row per day of the range, so 6 or 7 rows.
    if (view == CalendarView::Day || view == CalendarView::TimeRange) {
        for (int h = 0; h < 24; ++h) {
            rowStarts << from.addSecs(h * 3600);
            g.rowLabels << QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0'));
        }
        g.cellSeconds = 3600;
    } else {
        for (QDateTime d = from; d < to; d = d.addDays(1)) {
            rowStarts << d;
            g.rowLabels << dayLabel(d.date());
        }
        g.cellSeconds = 86400;
    }
    sizeGrid(g);
    // The event columns and spans are computed once, outside the cell loops, because those loops
    // test every event in every cell.
    const QList<QStringList> eventColumns = columnsOfAll(events, known);
    const QList<Span> spans = spansOf(events);
    for (int r = 0; r < rowStarts.size(); ++r) {
        const qint64 a = rowStarts[r].toMSecsSinceEpoch();
        // The row's end comes from cellSeconds, so an hour row ends 3600 s after its start and a
        // day row ends 86400 s after.
        const qint64 b = rowStarts[r].addSecs(g.cellSeconds).toMSecsSinceEpoch();
        for (int c = 0; c < columns.size(); ++c) {
            g.cellStart[r][c] = rowStarts[r];
            g.cellResource[r][c] = columns[c].resource;
            for (int i = 0; i < events.size(); ++i)
                if (overlaps(spans[i], a, b) && inColumn(eventColumns[i], columns[c]))
                    g.cells[r][c] << events[i].id;
        }
    }
    return g;
}

} // namespace jux
