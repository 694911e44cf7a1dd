#pragma once

#include "backoffice/reports/report_range.h"
#include "core/db/database.h"
#include "core/report/report_data.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace jux {

// How a sales report picks its rows from the range fields.
enum class SalesRange {
    DateTime, // zaman within Bastar and BitTar, to the second
    Dates,    // by dates alone: start date <= day <= end date, times not used
    None,     // no range: the moment of the click
};

// One dataset of a sales report: its statement, the name its template
// knows it by, and how its rows are ordered and grouped.
struct SalesDataset
{
    QString name;
    // The statement; %ARALIK% stands for the range condition, on
    // `dateColumn` (the row's own date, for the date-time ranges also what
    // the index serves).
    QString sql;
    QString dateColumn;
    // Values bound besides the range.
    QList<QPair<QString, QVariant>> values;
    // Turkish order of these fields after the statement's own, the same on
    // both engines.
    QStringList order;
    QStringList groupBy;
    // The row's date and time for the date-time ranges, where it is not
    // the view's `zaman`: an expression (%ZAMAN(...)%) when the statement
    // reads a table rather than a view.
    QString zaman;
};

// One report of the reports window: its radio button, its datasets and
// its template reports/<templateName>.html. Every report also gets `xxx`.
struct SalesReport
{
    QString caption;
    QString objectName;
    QString templateName;
    SalesRange range = SalesRange::DateTime;
    QList<SalesDataset> datasets;
};

// Every report, in the order of the radio buttons.
const QList<SalesReport> &salesReports();
const SalesReport *findSalesReport(const QString &caption);

// The statement of one dataset as it runs on `engine` over `range`.
QString salesStatement(const SalesReport &report, const SalesDataset &dataset, const ReportRange &range,
                       Engine engine);

// The header dataset of a report: the range's four fields, or its two
// dates where the report selects by dates alone.
ReportDataset salesHeader(const SalesReport &report, const ReportRange &range);

// The datasets of one report over a range that has passed the range
// checks with the end time rule, `xxx` included: one statement per
// dataset. A failing statement raises DbError.
ReportData salesReportData(Database &db, const SalesReport &report, const ReportRange &range);

} // namespace jux
