#include "backoffice/reports/report_range.h"

#include "core/db/query.h"
#include "core/session/prompts.h"
#include "core/text/formats.h"

namespace jux {

namespace ReportDefaults {

ReportRangeDefaults cashierReport()
{
    return {QTime(7, 0), 1, QTime(5, 0), true};
}

ReportRangeDefaults cashReports()
{
    return {QTime(7, 0), 1, QTime(5, 59)};
}

ReportRangeDefaults reports()
{
    return cashReports();
}

ReportRangeDefaults customerStatement()
{
    return {QTime(0, 0), 0, QTime(23, 59)};
}

} // namespace ReportDefaults

ReportRange defaultRange(const ReportRangeDefaults &defaults, const QDate &today)
{
    return {today, defaults.start, today.addDays(defaults.endDays), defaults.end};
}

QDate reportToday(const ReportRangeDefaults &defaults, const QDateTime &now)
{
    if (defaults.workingDay && defaults.endDays > 0 && now.time() < defaults.end)
        return now.date().addDays(-1);
    return now.date();
}

bool acceptReportRange(Prompts &prompts, ReportRange &range, EndTimeRule rule)
{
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
    if (rule == EndTimeRule::MidnightMeansEndOfDay && range.endTime == QTime(0, 0))
        range.endTime = QTime(23, 59);
    return true;
}

ReportDataset headerDataset(const ReportRange &range)
{
    ReportDataset xxx(QStringLiteral("xxx"), {QStringLiteral("bexotar1"), QStringLiteral("bexotar2")});
    auto field = [](const QDate &d, const QTime &t) {
        return QString(Formats::shortDate(d) + u' ' + Formats::timeText(t)).left(30);
    };
    xxx.appendRow({field(range.startDate, range.startTime), field(range.endDate, range.endTime)});
    return xxx;
}

namespace {
// A row of a day strictly inside the range is in whatever its time, so
// zaman, an expression over the date and the time text, is worked out
// only for the other days. A short range finds its days through the date
// column's index; a long one reads most of the ledger, and reads it in
// order rather than row by row through the index.
constexpr int kIndexedDays = 31;
} // namespace

QString rangeCondition(const ReportRange &range, const QString &dateColumn, const QString &zaman)
{
    const QString days = range.startDate.daysTo(range.endDate) < kIndexedDays
        ? QStringLiteral("%1 >= :BasGun AND %1 < :BitSonrakiGun AND ")
        : QString();
    return (days + QStringLiteral("(%1 >= :BasSonrakiGun AND %1 < :BitGun OR %2 BETWEEN :Bastar AND :BitTar)"))
        .arg(dateColumn, zaman);
}

Query &bindRange(Query &query, const ReportRange &range)
{
    return query.bind(QStringLiteral("Bastar"), range.Bastar())
        .bind(QStringLiteral("BitTar"), range.BitTar())
        .bind(QStringLiteral("BasGun"), range.startDate)
        .bind(QStringLiteral("BasSonrakiGun"), range.startDate.addDays(1))
        .bind(QStringLiteral("BitGun"), range.endDate)
        .bind(QStringLiteral("BitSonrakiGun"), range.dayAfterEnd());
}

} // namespace jux
