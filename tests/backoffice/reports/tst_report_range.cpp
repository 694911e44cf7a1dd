// The range piece every report window shares: its defaults, the checks and
// their messages, the end time rule, the statements' parameters and the
// header row `xxx`.
#include "backoffice/reports/report_range.h"
#include "support/scripted_prompts.h"

#include <QtTest>

using namespace jux;
using jux::test::ScriptedPrompts;

// EndTimeRule is a column type in checks_data, and QTest::addColumn and QFETCH need it registered
// as a metatype.
Q_DECLARE_METATYPE(jux::EndTimeRule)

namespace {
// Fixed dates keep every expected value independent of the clock of the run.
const QDate today(2026, 12, 12);
// Ranges that run past midnight end on this date, one day after today.
const QDate tomorrow(2026, 12, 13);
} // namespace

// Everything here calls ReportRange and its free functions directly, with ScriptedPrompts
// recording the messages, so no window, database or session is set up.
class TestReportRange : public QObject
{
    Q_OBJECT

private slots:
    // The window column indexes the defaults array built in defaultsOfEachWindow and in
    // todayOfEachWindow: 0 cashier report, 1 cash reports, 2 reports, 3 customer statement.
    void defaultsOfEachWindow_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        // The cashier report ends at 05:00 of the next day, while cash reports and reports end at
        // 05:59; from 12.12.2026 the reports window runs from 12.12 07:00 to 13.12 05:59.
        QTest::newRow("cashier report") << 0 << QDateTime(today, QTime(7, 0)) << QDateTime(tomorrow, QTime(5, 0));
        QTest::newRow("cash reports") << 1 << QDateTime(today, QTime(7, 0)) << QDateTime(tomorrow, QTime(5, 59));
        QTest::newRow("reports") << 2 << QDateTime(today, QTime(7, 0)) << QDateTime(tomorrow, QTime(5, 59));
        // The customer statement stays within its one day, from 00:00 to 23:59.
        QTest::newRow("customer statement") << 3 << QDateTime(today, QTime(0, 0)) << QDateTime(today, QTime(23, 59));
    }

    void defaultsOfEachWindow()
    {
        QFETCH(int, window);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        // The order here must match the window indices of the data rows.
        const ReportRangeDefaults defaults[] = {ReportDefaults::cashierReport(), ReportDefaults::cashReports(),
                                                ReportDefaults::reports(), ReportDefaults::customerStatement()};
        // The day is passed in, so the result does not depend on the current date.
        const ReportRange r = defaultRange(defaults[window], today);
        QCOMPARE(r.Bastar(), start);
        QCOMPARE(r.BitTar(), end);
    }

    // The day a window's defaults count from: the cashier report's working
    // day ends at 05:00, every other window's day at midnight.
    void todayOfEachWindow_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("day");
        const QDate before = today.addDays(-1);
        // For the cashier any moment before 05:00 belongs to the previous working day, so 04:35 on
        // 12.12 gives 11.12; 04:59:59 still does, and exactly 05:00 starts 12.12.
        QTest::newRow("cashier, 04:35") << 0 << QDateTime(today, QTime(4, 35)) << before;
        QTest::newRow("cashier, 00:00") << 0 << QDateTime(today, QTime(0, 0)) << before;
        QTest::newRow("cashier, 04:59:59") << 0 << QDateTime(today, QTime(4, 59, 59)) << before;
        QTest::newRow("cashier, 05:00") << 0 << QDateTime(today, QTime(5, 0)) << today;
        QTest::newRow("cashier, 23:59") << 0 << QDateTime(today, QTime(23, 59)) << today;
        // The same 04:35 gives today for the other windows, whose day changes at midnight.
        QTest::newRow("cash reports, 04:35") << 1 << QDateTime(today, QTime(4, 35)) << today;
        QTest::newRow("reports, 04:35") << 2 << QDateTime(today, QTime(4, 35)) << today;
        QTest::newRow("customer statement, 00:30") << 3 << QDateTime(today, QTime(0, 30)) << today;
    }

    void todayOfEachWindow()
    {
        QFETCH(int, window);
        QFETCH(QDateTime, now);
        QFETCH(QDate, day);
        const ReportRangeDefaults defaults[] = {ReportDefaults::cashierReport(), ReportDefaults::cashReports(),
                                                ReportDefaults::reports(), ReportDefaults::customerStatement()};
        QCOMPARE(reportToday(defaults[window], now), day);
    }

    // The checks in their order, each with its message; what passes gets
    // the end time rule or keeps midnight.
    void checks_data()
    {
        QTest::addColumn<QDate>("startDate");
        QTest::addColumn<QDate>("endDate");
        QTest::addColumn<QTime>("startTime");
        QTest::addColumn<QTime>("endTime");
        QTest::addColumn<EndTimeRule>("rule");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QTime>("endTimeAfter");
        // Short names keep the rows readable; day is the rule that rewrites a midnight end time.
        const EndTimeRule day = EndTimeRule::MidnightMeansEndOfDay;
        const EndTimeRule asEntered = EndTimeRule::AsEntered;
        const QTime seven(7, 0), five(5, 0), midnight(0, 0);
        // The missing start date is reported first and alone, even when the end date is missing
        // too.
        QTest::newRow("no start date") << QDate() << tomorrow << seven << five << day
                                       << "Lütfen Başlangıç Tarihini Boş Bırakmayınız" << five;
        QTest::newRow("no dates at all") << QDate() << QDate() << seven << five << day
                                         << "Lütfen Başlangıç Tarihini Boş Bırakmayınız" << five;
        QTest::newRow("no end date") << today << QDate() << seven << five << day
                                     << "Lütfen Bitiş Tarihini Boş Bırakmayınız" << five;
        // The start date lies after the end date, so the range is refused.
        QTest::newRow("end before start") << tomorrow << today << seven << five << day
                                          << "Başlangıç Tarihi Bitiş Tarihinden Önce Olamaz" << five;
        // A refused range keeps its midnight end time: the end time rule is applied only once
        // every check has passed.
        QTest::newRow("refused midnight stays") << tomorrow << today << seven << midnight << day
                                                << "Başlangıç Tarihi Bitiş Tarihinden Önce Olamaz" << midnight;
        // An empty message means the range is accepted and no prompt is shown.
        QTest::newRow("past midnight") << today << tomorrow << seven << five << day << "" << five;
        // Only the dates are compared: an end time before the start time on
        // the same date passes (and finds nothing).
        QTest::newRow("same date, end time earlier") << today << today << seven << five << day << "" << five;
        // Under MidnightMeansEndOfDay an end of exactly 00:00 becomes 23:59, so 13.12 00:00 turns
        // into 13.12 23:59 and the whole end date is covered.
        QTest::newRow("midnight is the whole end date") << today << tomorrow << seven << midnight << day << ""
                                                        << QTime(23, 59);
        QTest::newRow("midnight as entered") << today << tomorrow << seven << midnight << asEntered << "" << midnight;
        // Only exact midnight is rewritten; 00:00:01 is left as entered.
        QTest::newRow("a second past midnight stays") << today << tomorrow << seven << QTime(0, 0, 1) << day << ""
                                                      << QTime(0, 0, 1);
    }

    void checks()
    {
        QFETCH(QDate, startDate);
        QFETCH(QDate, endDate);
        QFETCH(QTime, startTime);
        QFETCH(QTime, endTime);
        QFETCH(EndTimeRule, rule);
        QFETCH(QString, message);
        QFETCH(QTime, endTimeAfter);
        ScriptedPrompts prompts;
        // The fields are start date, start time, end date and end time; r is not const because the
        // check may rewrite its end time.
        ReportRange r{startDate, startTime, endDate, endTime};
        const bool accepted = acceptReportRange(prompts, r, rule);
        // Acceptance and messages go together: the range is accepted exactly when no message is
        // shown, and a refused range gets one message.
        QCOMPARE(accepted, message.isEmpty());
        QCOMPARE(prompts.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(r.endTime, endTimeAfter);
        // The start time is never touched, whatever the rule or the outcome.
        QCOMPARE(r.startTime, startTime);
    }

    // The statements get date-times made from the fields' dates and times,
    // and the dates alone for selections without times.
    void parameters()
    {
        // Bastar joins the start date and time, and BitTar the end date and time.
        const ReportRange r{today, QTime(7, 0), tomorrow, QTime(23, 59)};
        QCOMPARE(r.Bastar(), QDateTime(today, QTime(7, 0)));
        QCOMPARE(r.BitTar(), QDateTime(tomorrow, QTime(23, 59)));
        // dayAfterEnd is one day past the end date: 13.12.2026 gives 14.12.2026.
        QCOMPARE(r.dayAfterEnd(), QDate(2026, 12, 14));
    }

    void headerRow()
    {
        // headerDataset turns a range into the one-row dataset xxx that carries the period into a
        // report's header.
        const ReportDataset xxx = headerDataset({today, QTime(7, 0), tomorrow, QTime(5, 0)});
        QCOMPARE(xxx.name, QStringLiteral("xxx"));
        // bexotar1 holds the start and bexotar2 the end, in this order.
        QCOMPARE(xxx.fields, (QStringList{"bexotar1", "bexotar2"}));
        QCOMPARE(xxx.rowCount(), 1);
        // Both values are written as day.month.year with the hours, minutes and seconds, so 07:00
        // appears as 07:00:00.
        QCOMPARE(xxx.text(0, QStringLiteral("bexotar1")), QStringLiteral("12.12.2026 07:00:00"));
        QCOMPARE(xxx.text(0, QStringLiteral("bexotar2")), QStringLiteral("13.12.2026 05:00:00"));
    }
};

QTEST_MAIN(TestReportRange)
#include "tst_report_range.moc"
