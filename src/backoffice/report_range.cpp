/*
 * Supplies the default report ranges, checks a range the user entered, and turns a range into a
 * report's header row and a query's parameters. defaultRange builds a starting range from one of
 * the ReportDefaults. acceptReportRange checks a range and may change its end time. headerDataset
 * and bindRange read a range that has passed that check.
 */
#include "backoffice/report_range.h"

#include "core/db/query.h"
#include "core/session/prompts.h"
#include "core/text/formats.h"

namespace jux {

namespace ReportDefaults {

ReportRangeDefaults cashierReport()
{
    // Runs from 07:00 to 05:00 one day later, so the hours after midnight up to 05:00 count with
    // the day before.
    return {QTime(7, 0), 1, QTime(5, 0)};
}

ReportRangeDefaults cashReports()
{
    // The same as the cashier report, but it ends at 05:59.
    return {QTime(7, 0), 1, QTime(5, 59)};
}

ReportRangeDefaults reports()
{
    return cashReports();
}

ReportRangeDefaults customerStatement()
{
    // A single whole day, from 00:00 to 23:59 of today.
    return {QTime(0, 0), 0, QTime(23, 59)};
}

} // namespace ReportDefaults

ReportRange defaultRange(const ReportRangeDefaults &defaults, const QDate &today)
{
    // The end date lies endDays after today. For example, cashReports on a day D gives D 07:00 to
    // D+1 05:59.
    return {today, defaults.start, today.addDays(defaults.endDays), defaults.end};
}

bool acceptReportRange(Prompts &prompts, ReportRange &range, EndTimeRule rule)
{
    // The checks stop at the first failure and give one message each. The range is changed only
    // when all three checks pass.
    if (!range.startDate.isValid()) {
        prompts.message(QStringLiteral("Lütfen Başlangıç Tarihini Boş Bırakmayınız"));
        return false;
    }
    if (!range.endDate.isValid()) {
        prompts.message(QStringLiteral("Lütfen Bitiş Tarihini Boş Bırakmayınız"));
        return false;
    }
    if (range.endDate < range.startDate) {
        prompts.message(QStringLiteral("Başlangıç Tarihi Bitiş Tarihinden Önce Olamaz"));
        return false;
    }
    // Under MidnightMeansEndOfDay an end time of 00:00 is read as the end of the end day.
    // AsEntered keeps it as it is.
    if (rule == EndTimeRule::MidnightMeansEndOfDay && range.endTime == QTime(0, 0))
        range.endTime = QTime(23, 59);
    return true;
}

ReportDataset headerDataset(const ReportRange &range)
{
    // One row of two fields, each made of the short date, a space and the time, cut to 30
    // characters.
    ReportDataset xxx(QStringLiteral("xxx"), {QStringLiteral("bexotar1"), QStringLiteral("bexotar2")});
    auto field = [](const QDate &d, const QTime &t) {
        return QString(Formats::shortDate(d) + u' ' + Formats::timeText(t)).left(30);
    };
    xxx.appendRow({field(range.startDate, range.startTime), field(range.endDate, range.endTime)});
    return xxx;
}

Query &bindRange(Query &query, const ReportRange &range)
{
    // Binds both the full start and end moments and the day bounds: the start day and the day
    // after it, and the end day and the day after it, for queries that compare whole days.
    return query.bind(QStringLiteral("Bastar"), range.Bastar())
        .bind(QStringLiteral("BitTar"), range.BitTar())
        .bind(QStringLiteral("BasGun"), range.startDate)
        .bind(QStringLiteral("BasSonrakiGun"), range.startDate.addDays(1))
        .bind(QStringLiteral("BitGun"), range.endDate)
        .bind(QStringLiteral("BitSonrakiGun"), range.dayAfterEnd());
}

} // namespace jux
