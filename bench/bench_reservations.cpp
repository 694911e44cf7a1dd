// The reservation calendar's week view over 20 resources with 50, 500 and
// 5,000 events in the week shown (and as many again in other weeks): the
// statements and median time of reading the week's events and of laying
// out the week, on SQLite and PostgreSQL.
#include "bench_support.h"
#include "orders/calendar_layout.h"
#include "orders/event_store.h"

#include <QCoreApplication>
#include <cstdio>

using namespace jux;

namespace {

constexpr int kResources = 20;
const QDate kMonday(2026, 12, 14);

// `perWeek` events in the week of kMonday and as many in the week before,
// each of two hours on one or two resources.
void fill(Database &db, int perWeek)
{
    Transaction t(db);
    Query resource(db, QStringLiteral("INSERT INTO Q_Events2 (Caption, ResourceID) VALUES (:c, :r)"));
    for (int r = 1; r <= kResources; ++r)
        resource.bind(QStringLiteral("c"), QStringLiteral("Masa %1").arg(r)).bind(QStringLiteral("r"), QString::number(r)).exec();
    Query event(db, QStringLiteral("INSERT INTO Q_Events (Type, Start, Finish, Caption, ResourceID) "
                                   "VALUES (0, :s, :f, :c, :r)"));
    for (int week : {-7, 0})
        for (int i = 0; i < perWeek; ++i) {
            const QDateTime start(kMonday.addDays(week + i % 7), QTime(8 + i % 14, 0));
            const QString res = i % 5 == 0 ? QStringLiteral("%1,%2").arg(1 + i % kResources).arg(1 + (i + 3) % kResources)
                                           : QString::number(1 + i % kResources);
            event.bind(QStringLiteral("s"), start).bind(QStringLiteral("f"), start.addSecs(7200))
                .bind(QStringLiteral("c"), QStringLiteral("Rezervasyon %1").arg(i)).bind(QStringLiteral("r"), res).exec();
        }
    t.commit();
    bench::analyze(db);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("Week view (Tüm Hafta) of %d resources, 7 per page\n", kResources);
    for (Engine e : bench::engines()) {
        std::printf("%s\n", bench::engineName(e));
        for (int perWeek : {50, 500, 5000}) {
            auto fixture = bench::fixtureFor(e);
            Database &db = fixture->db();
            fill(db, perWeek);
            EventStore store(db);
            const auto [from, to] = calendarRange(CalendarView::FullWeek, kMonday);
            const QList<CalendarResource> resources = store.resources();
            QStringList known;
            for (const CalendarResource &r : resources)
                known << r.resourceId;
            const qint64 before = db.statementCount();
            QList<CalendarEvent> events = store.eventsBetween(from, to);
            const qint64 statements = db.statementCount() - before;
            const double readMs = bench::medianMs(5, [&] { events = store.eventsBetween(from, to); });
            const double layoutMs = bench::medianMs(5, [&] {
                layoutCalendar(CalendarView::FullWeek, kMonday, resourcePage(resources, 0, 7), known, events);
            });
            const double ganttMs = bench::medianMs(5, [&] {
                layoutCalendar(CalendarView::Gantt, kMonday, resources, known, events);
            });
            std::printf("  %5d events in the week: read %lld statement(s), median %7.1f ms (%lld rows); "
                        "layout %7.1f ms, Gantt %7.1f ms\n",
                        perWeek, statements, readMs, qint64(events.size()), layoutMs, ganttMs);
        }
    }
    return 0;
}
