#pragma once

#include "core/report/report_data.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace jux {

class Prompts;
class Query;

// The period of a date-range report as its four fields hold it: `sbastar`,
// `sbassaat`, `sbittar`, `sbitsaat`. Every report window of the back office
// reads its range through this piece, so that defaults, messages, the end
// time rule and the header row `xxx` are the same everywhere.
struct ReportRange
{
    QDate startDate; // invalid: the field is empty
    QTime startTime;
    QDate endDate;   // invalid: the field is empty
    QTime endTime;

    // The statements' `Bastar` and `BitTar`: the fields' dates with their
    // times, as date-times (never a date text read back).
    QDateTime Bastar() const { return QDateTime(startDate, startTime); }
    QDateTime BitTar() const { return QDateTime(endDate, endTime); }

    // For a selection by dates alone (times not used): start date <= day <
    // dayAfterEnd, so that the whole end date counts, whatever time of day
    // a row's date carries.
    QDate dayAfterEnd() const { return endDate.addDays(1); }
};

// Where a report window's range stands each time it is shown.
struct ReportRangeDefaults
{
    QTime start;
    int endDays = 0;  // the end date, counted from today
    QTime end;
    // Today is the working day: one that runs past midnight until `end`,
    // so that before `end` it is still the day before.
    bool workingDay = false;
};

namespace ReportDefaults {
// Cashier report: today 07:00:00 to tomorrow 05:00:00, today being the
// working day (before 05:00 the day before: the range a cashier closes at
// night).
ReportRangeDefaults cashierReport();
// Cash reports and the reports window: today 07:00:00 to tomorrow 05:59:00.
ReportRangeDefaults cashReports();
ReportRangeDefaults reports();
// Customer bill statement: today 00:00:00 to today 23:59:00.
ReportRangeDefaults customerStatement();
} // namespace ReportDefaults

ReportRange defaultRange(const ReportRangeDefaults &defaults, const QDate &today);
// The day a window's defaults count from at `now`: the calendar day, or
// for a working day the day before until the working day's end time.
QDate reportToday(const ReportRangeDefaults &defaults, const QDateTime &now);

// What an end time of exactly 00:00:00 means: the whole end date (23:59:00,
// most reports), or midnight as entered (the cashier report's "Ekran").
enum class EndTimeRule { MidnightMeansEndOfDay, AsEntered };

// The checks every report runs before it reads anything: a start date, an
// end date, and an end date not before the start date (dates compared
// without times). A refusal is told with its message and returns false;
// otherwise the end time rule is applied to `range`, for the caller to
// show in its field.
bool acceptReportRange(Prompts &prompts, ReportRange &range, EndTimeRule rule);

// The header dataset `xxx`: one row, `bexotar1` = start date, a blank, start
// time; `bexotar2` = end date, a blank, end time (30 characters each), from
// which the templates print the period.
ReportDataset headerDataset(const ReportRange &range);

// The condition that selects a report view's rows within the range by its
// date-time `zaman`, helped by conditions on the row's own date column
// that give the same rows through its index (bindRange binds them).
QString rangeCondition(const ReportRange &range, const QString &dateColumn,
                       const QString &zaman = QStringLiteral("zaman"));

// Binds `Bastar` and `BitTar`, and for conditions on dates alone `BasGun`
// and `BitGun` (the start and end dates) and `BasSonrakiGun` and
// `BitSonrakiGun` (the days after them).
Query &bindRange(Query &query, const ReportRange &range);

} // namespace jux
