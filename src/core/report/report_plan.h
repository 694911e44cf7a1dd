#pragma once

#include "core/report/report_data.h"
#include "core/report/report_render.h"

#include <QFont>
#include <QList>
#include <QSizeF>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace jux {

// A long report cut into pages from its data, the pages QTextDocument::print
// would cut its whole document into, without making that document: a month
// of sales is tens of thousands of table rows, which Qt lays out at some
// tenths of a millisecond each.
//
// A small document of the report (each row section's first rows and its
// widest, so that its columns are as wide as the whole section's) is laid
// out once on one tall page. Its lines and table rows, with each section's
// rows in place of those it keeps, are then put onto pages as Qt's layout
// puts them: a line or a table row that does not fit goes to the next page,
// a table whose first row does not fit with it, a cell's lines that do not
// fit continue on the next page. A row is as tall as the section's usual
// row unless one of its texts is wider than its column, when its lines are
// measured. A page is drawn by Qt from a document of the report holding
// only what the page shows and the row after it (its tables' columns as wide
// as in the small one, what comes before the page cut away), laid out on
// pages when the page is first drawn and kept for the pages around it: the
// same page, pixel for pixel, as Qt draws from the whole document.
//
// Reports whose pages this does not know how to cut (frames other than
// tables, repeated table headers, rows spanning others, page breaks of
// their own) are not planned: make() returns null and they are laid out
// whole as before.
class ReportPlan
{
public:
    // `metrics` is the device the pages are for (its resolution and page),
    // `body` its printable area; the plan keeps its own copy of the report
    // and data. Null when this report is not planned; `error` then holds
    // the person's message when the template cannot be used, else nothing.
    static std::unique_ptr<ReportPlan> make(const ReportTemplate &report, const ReportData &data,
                                            QPagedPaintDevice *metrics, const QSizeF &body, QString *error);
    ~ReportPlan();
    ReportPlan(const ReportPlan &) = delete;
    ReportPlan &operator=(const ReportPlan &) = delete;

    int pageCount() const { return m_pageCount; }

    // Draws what page `page` (from 1) holds, without its number, in device
    // pixels with the origin at the printable area's corner. A page not
    // drawn lately has its document made for `ahead` pages from it (the
    // pages printed one after the other share one).
    void paintPage(QPainter &painter, int page, int ahead = 1);

    // Where each row of each row section went: the page its first cell's
    // first line is on (from 1), and the row's top and bottom on that page
    // (device pixels from the printable area's top).
    struct RowPlace
    {
        int section = 0;   // as ReportFilledRows counts them
        int row = 0;       // position in the section's rows
        int page = 0;
        double top = 0;
        double bottom = 0;
    };
    QList<RowPlace> rowPlaces() const;

    const ReportTemplate &report() const { return m_report; }
    const ReportData &data() const { return m_data; }

private:
    ReportPlan() = default;
    struct Impl;
    std::unique_ptr<Impl> d;
    ReportTemplate m_report;
    ReportData m_data;
    int m_pageCount = 0;
};

} // namespace jux
