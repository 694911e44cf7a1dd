#pragma once

#include "orders/event_store.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace jux {

// The reservation calendar's views, in the order of their radio buttons.
enum class CalendarView { Day, Gantt, TimeRange, Week, FullWeek, Year };

// What one view shows: its rows and columns, which events each cell holds,
// and where a new event made in a cell starts and on which resource.
struct CalendarGrid
{
    QStringList rowLabels;
    QStringList columnLabels;
    // [row][column] -> IDs of the events the cell shows.
    QList<QList<QList<qint64>>> cells;
    // Start and length of each cell's time and the resource it stands for
    // (empty in the year view and in the column of unknown resources).
    QList<QList<QDateTime>> cellStart;
    QList<QList<QString>> cellResource;
    qint64 cellSeconds = 3600;

    int rowCount() const { return int(rowLabels.size()); }
    int columnCount() const { return int(columnLabels.size()); }
};

// Monday of the week that holds `date`.
QDate weekStart(const QDate &date);
// The time a view covers around `date`: [first, second).
QPair<QDateTime, QDateTime> calendarRange(CalendarView view, const QDate &date);
// The resources of page `page` (from 0) with `perPage` on each page.
QList<CalendarResource> resourcePage(const QList<CalendarResource> &all, int page, int perPage);
int resourcePageCount(int resourceCount, int perPage);
// Lays out `events` (those of calendarRange) for `resources` (the page's;
// the Gantt view takes every resource). Events whose resources are none of
// `known` go into a column (a row in the Gantt view) of their own, shown
// only when there are such events.
CalendarGrid layoutCalendar(CalendarView view, const QDate &date, const QList<CalendarResource> &resources,
                            const QStringList &known, const QList<CalendarEvent> &events);
// The caption of the column of unknown resources.
QString unknownResourceCaption();

} // namespace jux
