// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The reservation store: events in a range, creating, moving and editing with
// the row version, resources, and the columns an event shows in.
#include "core/db/query.h"
#include "orders/event_store.h"
#include "support/db_fixture.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// Parses text in the "yyyy-MM-dd HH:mm" form used by every row here; text in any other form gives
// an invalid QDateTime, so a typo would quietly break a comparison.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Fills only start, finish, caption and resources, so id and version stay at their defaults until
// the store's create writes them back into the event.
CalendarEvent makeEvent(const char *from, const char *to, const QString &caption, const QStringList &res)
{
    CalendarEvent e;
    e.start = at(from);
    e.finish = at(to);
    e.caption = caption;
    e.resources = res;
    return e;
}

// Keeps the order the store returned, so comparing the lists checks the store's order as well as
// which events it returned.
QStringList captions(const QList<CalendarEvent> &events)
{
    QStringList out;
    for (const CalendarEvent &e : events)
        out << e.caption;
    return out;
}

} // namespace

class TestEventStore : public QObject
{
    Q_OBJECT

private slots:
    void range_data();
    void range();
    void createMoveEditSeenByAnother();
    void finishMustFollowStart_data();
    void finishMustFollowStart();
    void staleCopyIsRefused();
    void resources();
    void columns_data();
    void columns();
};

// Three events on Monday 14.12, one across midnight into Tuesday.
void TestEventStore::range_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");
    // A runs 09:00 to 11:00, B 12:00 to 14:00, and C from 22:00 to 02:00 on Tuesday, so a
    // whole-day window catches all three.
    QTest::newRow("the day") << "2026-12-14 00:00" << "2026-12-15 00:00" << QStringList{"A", "B", "C"};
    // C started on Monday but is still running after midnight, so an overlapping event is returned
    // even though it started before the window.
    QTest::newRow("next day holds the late one") << "2026-12-15 00:00" << "2026-12-16 00:00" << QStringList{"C"};
    // The window ends at 12:00, exactly when B starts, so B is left out and only A remains.
    QTest::newRow("end is exclusive") << "2026-12-14 00:00" << "2026-12-14 12:00" << QStringList{"A"};
    // A finishes at 11:00, exactly when the window opens, so it is outside; B overlaps from 12:00
    // and is the only one returned.
    QTest::newRow("touching the finish is outside") << "2026-12-14 11:00" << "2026-12-14 13:00" << QStringList{"B"};
    QTest::newRow("week before") << "2026-12-07 00:00" << "2026-12-14 00:00" << QStringList{};
}

void TestEventStore::range()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);
    DbFixture f(QStringLiteral("minimal"));
    EventStore store(f.db());
    // B is created before A, yet every expected list has A first, so eventsBetween must order its
    // result by start time and not by insertion.
    for (CalendarEvent e : QList<CalendarEvent>{makeEvent("2026-12-14 12:00", "2026-12-14 14:00", "B", {"1"}),
                            makeEvent("2026-12-14 09:00", "2026-12-14 11:00", "A", {"1"}),
                            makeEvent("2026-12-14 22:00", "2026-12-15 02:00", "C", {"2"})})
        QCOMPARE(int(store.create(e)), int(EventOutcome::Saved));
    const auto fmt = QStringLiteral("yyyy-MM-dd HH:mm");
    QCOMPARE(captions(store.eventsBetween(QDateTime::fromString(from, fmt), QDateTime::fromString(to, fmt))),
             expected);
}

// What one terminal writes another reads on reopening, with the identity's
// ID and a version raised by each update.
void TestEventStore::createMoveEditSeenByAnother()
{
    DbFixture f(QStringLiteral("minimal"));
    EventStore store(f.db());
    CalendarEvent a = makeEvent("2026-12-14 19:00", "2026-12-14 21:00", "Yılmaz", {"1"});
    CalendarEvent b = makeEvent("2026-12-14 20:00", "2026-12-14 22:00", "Kaya", {"2", "3"});
    QCOMPARE(int(store.create(a)), int(EventOutcome::Saved));
    QCOMPARE(int(store.create(b)), int(EventOutcome::Saved));
    // create writes the new row's ID back through its argument; that is why the events are
    // declared non-const.
    QVERIFY(a.id > 0);
    QVERIFY(b.id != a.id);

    // move keeps the event's length: a two-hour event starting at 12:30 now finishes at 14:30.
    QCOMPARE(int(store.move(a, at("2026-12-16 12:30"), {"4"})), int(EventOutcome::Saved));
    QCOMPARE(a.finish, at("2026-12-16 14:30"));
    b.caption = QStringLiteral("Kaya 6 kişi");
    b.location = QStringLiteral("Bahçe");
    b.message = QStringLiteral("Mama sandalyesi");
    // The same copy is updated twice in a row. Each save must refresh the copy's version, or the
    // second update would be refused as stale.
    QCOMPARE(int(store.update(b)), int(EventOutcome::Saved));
    QCOMPARE(int(store.update(b)), int(EventOutcome::Saved));

    auto second = f.openSecond();
    const QList<CalendarEvent> seen = EventStore(*second).allEvents();
    QCOMPARE(seen.size(), 2);
    // allEvents returns b first because b still starts on Monday while a now starts on Wednesday.
    QCOMPARE(seen[0].id, b.id);
    QCOMPARE(seen[0].caption, QStringLiteral("Kaya 6 kişi"));
    QCOMPARE(seen[0].location, QStringLiteral("Bahçe"));
    QCOMPARE(seen[0].message, QStringLiteral("Mama sandalyesi"));
    QCOMPARE(seen[0].resources, (QStringList{"2", "3"}));
    // After two updates b's version is 2, while a was only moved once and has version 1, so each
    // save raises the version by one from zero.
    QCOMPARE(seen[0].version, qint64(2));
    QCOMPARE(seen[1].id, a.id);
    QCOMPARE(seen[1].start, at("2026-12-16 12:30"));
    QCOMPARE(seen[1].finish, at("2026-12-16 14:30"));
    QCOMPARE(seen[1].resources, QStringList{"4"});
    QCOMPARE(seen[1].version, qint64(1));
    // The raw row shows that resources are stored as one comma-joined text and that a created
    // event gets Type 0.
    Query q(*second, QStringLiteral("SELECT ResourceID, Type FROM Q_Events WHERE ID = :id"));
    q.bind(QStringLiteral("id"), b.id).exec().next();
    QCOMPARE(q.text(QStringLiteral("ResourceID")), QStringLiteral("2,3"));
    QCOMPARE(q.integer(QStringLiteral("Type")), 0);
    QCOMPARE(EventStore(*second).eventCount(), 2);
}

void TestEventStore::finishMustFollowStart_data()
{
    QTest::addColumn<QString>("finish");
    QTest::addColumn<int>("outcome");
    QTest::newRow("before") << "2026-12-14 18:00" << int(EventOutcome::FinishNotAfterStart);
    QTest::newRow("equal") << "2026-12-14 19:00" << int(EventOutcome::FinishNotAfterStart);
    QTest::newRow("a minute later") << "2026-12-14 19:01" << int(EventOutcome::Saved);
}

// Neither a new event nor an edit is stored with its finish not after its start.
void TestEventStore::finishMustFollowStart()
{
    QFETCH(QString, finish);
    QFETCH(int, outcome);
    DbFixture f(QStringLiteral("minimal"));
    EventStore store(f.db());
    const QDateTime end = QDateTime::fromString(finish, QStringLiteral("yyyy-MM-dd HH:mm"));
    // The event is made with its finish equal to its start and then given the row's finish, so the
    // same data row tests both create and update.
    CalendarEvent fresh = makeEvent("2026-12-14 19:00", "2026-12-14 19:00", "X", {"1"});
    fresh.finish = end;
    QCOMPARE(int(store.create(fresh)), outcome);
    CalendarEvent kept = makeEvent("2026-12-14 19:00", "2026-12-14 21:00", "Y", {"1"});
    QCOMPARE(int(store.create(kept)), int(EventOutcome::Saved));
    // The copy keeps kept's ID and version, so the only thing that can refuse this update is the
    // finish check, not a version conflict.
    CalendarEvent edit = kept;
    edit.finish = end;
    QCOMPARE(int(store.update(edit)), outcome);
    // X exists only when its create succeeded, and Y exists in both cases, so there are two rows
    // only for the "a minute later" case.
    const int stored = outcome == int(EventOutcome::Saved) ? 2 : 1;
    QCOMPARE(store.eventCount(), stored);
    const QList<CalendarEvent> rows = store.allEvents();
    const CalendarEvent &y = rows.last();
    // A refused update leaves Y with its original 21:00 finish.
    QCOMPARE(y.finish, outcome == int(EventOutcome::Saved) ? end : at("2026-12-14 21:00"));
}

// Two terminals hold one event; the second edit, made from the copy read
// before the first, is refused and leaves the first one's text.
void TestEventStore::staleCopyIsRefused()
{
    DbFixture f(QStringLiteral("minimal"));
    EventStore mine(f.db());
    CalendarEvent e = makeEvent("2026-12-14 19:00", "2026-12-14 21:00", "Yılmaz", {"1"});
    QCOMPARE(int(mine.create(e)), int(EventOutcome::Saved));
    auto second = f.openSecond();
    EventStore theirs(*second);
    // This copy is read after mine created the event, so it has the same version as e.
    CalendarEvent their = theirs.allEvents().first();
    their.caption = QStringLiteral("Yılmaz 6 kişi");
    QCOMPARE(int(theirs.update(their)), int(EventOutcome::Saved));
    e.caption = QStringLiteral("İptal");
    // e still holds the version from before theirs saved, so the store refuses it as stale instead
    // of overwriting the other terminal's caption.
    QCOMPARE(int(mine.update(e)), int(EventOutcome::Stale));
    QCOMPARE(int(mine.move(e, at("2026-12-15 10:00"), {"1"})), int(EventOutcome::Stale));
    // A refused move leaves the caller's copy untouched as well as the stored row.
    QCOMPARE(e.start, at("2026-12-14 19:00"));
    QCOMPARE(mine.allEvents().first().caption, QStringLiteral("Yılmaz 6 kişi"));
}

// Resources added (with and without their own ResourceID), renamed and
// refused when their ResourceID is taken; another connection sees them.
void TestEventStore::resources()
{
    DbFixture f(QStringLiteral("minimal"));
    EventStore store(f.db());
    // The store sets td and trims the given ResourceID, so " M1 " is stored as "M1".
    CalendarResource masa{0, QStringLiteral("Masa 1"), QStringLiteral(" M1 "), {}};
    QCOMPARE(int(store.addResource(masa)), int(EventOutcome::Saved));
    QCOMPARE(masa.resourceId, QStringLiteral("M1"));
    CalendarResource bahce{0, QStringLiteral("Bahçe"), {}, {}};
    QCOMPARE(int(store.addResource(bahce)), int(EventOutcome::Saved));
    // With no ResourceID given, the store uses the decimal text of the new td.
    QCOMPARE(bahce.resourceId, QString::number(bahce.td));
    CalendarResource twin{0, QStringLiteral("Masa 1 bis"), QStringLiteral("M1"), {}};
    // "M1" already belongs to masa, so this resource is refused and not stored, which is why the
    // second connection sees only two resources.
    QCOMPARE(int(store.addResource(twin)), int(EventOutcome::DuplicateResource));
    QCOMPARE(int(store.renameResource(masa.td, QStringLiteral("Cam Kenarı"))), int(EventOutcome::Saved));
    // A resource deleted on another terminal is not renamed into being.
    QCOMPARE(int(store.renameResource(masa.td + bahce.td + 1000, QStringLiteral("Yok"))), int(EventOutcome::Stale));

    auto second = f.openSecond();
    // The list comes back in the order the resources were added, and masa carries the new caption
    // while keeping its ResourceID.
    const QList<CalendarResource> seen = EventStore(*second).resources();
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].caption, QStringLiteral("Cam Kenarı"));
    QCOMPARE(seen[0].resourceId, QStringLiteral("M1"));
    QCOMPARE(seen[1].caption, QStringLiteral("Bahçe"));
    QCOMPARE(seen[1].resourceId, bahce.resourceId);
}

void TestEventStore::columns_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("expected");
    // The single column used for an event with no known resource.
    const QString unknown = EventStore::unknownColumn();
    QTest::newRow("one") << "2" << QStringList{"2"};
    QTest::newRow("shared") << "1,3" << QStringList{"1", "3"};
    // Blanks are trimmed and empty entries dropped, and a repeat keeps only its first position, so
    // " 3 , 1,3," gives "3" then "1".
    QTest::newRow("blanks and repeats") << " 3 , 1,3," << QStringList{"3", "1"};
    // Resources that are not among the known columns are dropped, and the unknown column is used
    // only when none are left.
    QTest::newRow("one of two unknown") << "9,1" << QStringList{"1"};
    QTest::newRow("none known") << "9" << QStringList{unknown};
    QTest::newRow("no resource") << "" << QStringList{unknown};
}

void TestEventStore::columns()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, expected);
    CalendarEvent e;
    e.resources = EventStore::splitResources(stored);
    // The known columns are "1", "2" and "3", so "9" counts as unknown in every row.
    QCOMPARE(EventStore::columnsOf(e, {"1", "2", "3"}), expected);
}

QTEST_GUILESS_MAIN(TestEventStore)
#include "tst_event_store.moc"
