/*
 * Reads and writes calendar reservations in Q_Events, and the resources they are booked on in
 * Q_Events2, through the Query wrapper. Reads share one column list and are mapped by eventOf.
 * create and update bind the same six fields through bindFields. update only writes when upsize_ts
 * still holds the version that was read; otherwise it returns Stale instead of overwriting. move
 * is an update of a shifted copy, and the caller's event takes the copy only on success.
 */
#include "orders/event_store.h"

#include "core/db/query.h"
#include "core/db/transaction.h"

namespace jux {

namespace {

// read() appends the WHERE clause and the ordering, so the trailing space is needed.
const QString kColumns = QStringLiteral(
    "SELECT ID, Type, Start, Finish, Caption, Location, Message, ResourceID, upsize_ts FROM Q_Events ");

CalendarEvent eventOf(const Query &q)
{
    CalendarEvent e;
    e.id = q.key(QStringLiteral("ID"));
    e.type = q.integer(QStringLiteral("Type"));
    e.start = q.dateTime(QStringLiteral("Start"));
    e.finish = q.dateTime(QStringLiteral("Finish"));
    e.caption = q.text(QStringLiteral("Caption"));
    e.location = q.text(QStringLiteral("Location"));
    e.message = q.text(QStringLiteral("Message"));
    // Stored as comma text. Splitting trims each part and drops blanks and repeats, so " 2,,2 ,3"
    // becomes {"2","3"}.
    e.resources = EventStore::splitResources(q.text(QStringLiteral("ResourceID")));
    e.version = q.key(QStringLiteral("upsize_ts"));
    return e;
}

// The fields that the calendar writes, for INSERT and UPDATE alike.
Query &bindFields(Query &q, const CalendarEvent &e)
{
    return q.bind(QStringLiteral("start"), e.start)
        .bind(QStringLiteral("finish"), e.finish)
        .bind(QStringLiteral("caption"), e.caption)
        .bind(QStringLiteral("location"), e.location)
        .bind(QStringLiteral("message"), e.message)
        .bind(QStringLiteral("res"), EventStore::joinResources(e.resources));
}

} // namespace

QList<CalendarEvent> EventStore::read(const QString &where, const QDateTime &from, const QDateTime &to) const
{
    // Sorting by ID after Start gives a fixed order to events that begin at the same time.
    Query q(m_db, kColumns + where + QStringLiteral(" ORDER BY Start, ID"));
    // Only the range query has :from and :to placeholders. allEvents passes invalid times, so
    // nothing is bound.
    if (from.isValid())
        q.bind(QStringLiteral("from"), from).bind(QStringLiteral("to"), to);
    q.exec();
    QList<CalendarEvent> out;
    while (q.next())
        out << eventOf(q);
    return out;
}

QList<CalendarEvent> EventStore::eventsBetween(const QDateTime &from, const QDateTime &to) const
{
    // Half-open overlap: with the range 11:00 to 12:00, an event from 10:00 to 11:00 fails Finish
    // > :from and is left out, while one from 10:00 to 11:01 is included.
    return read(QStringLiteral("WHERE Start < :to AND Finish > :from"), from, to);
}

QList<CalendarEvent> EventStore::allEvents() const
{
    return read(QString(), {}, {});
}

int EventStore::eventCount() const
{
    Query q(m_db, QStringLiteral("SELECT count(*) AS n FROM Q_Events"));
    // count(*) always returns one row, so the result of next() is not checked.
    q.exec().next();
    return int(q.key(QStringLiteral("n")));
}

EventOutcome EventStore::create(CalendarEvent &e)
{
    // Same rule as the editor's accept, checked here again for callers that do not go through the
    // dialog.
    if (!(e.finish > e.start))
        return EventOutcome::FinishNotAfterStart;
    // New rows start at type 0 and upsize_ts 0. RETURNING gives the generated ID from the same
    // statement.
    Query q(m_db, QStringLiteral(
        "INSERT INTO Q_Events (Type, Start, Finish, Caption, Location, Message, ResourceID, upsize_ts) "
        "VALUES (0, :start, :finish, :caption, :location, :message, :res, 0) RETURNING ID"));
    bindFields(q, e).exec().next();
    e.id = q.key(QStringLiteral("ID"));
    e.type = 0;
    e.version = 0;
    return EventOutcome::Saved;
}

EventOutcome EventStore::update(CalendarEvent &e)
{
    if (!(e.finish > e.start))
        return EventOutcome::FinishNotAfterStart;
    // The row matches only while upsize_ts still equals the version that was read. The same
    // statement raises it by one.
    Query q(m_db, QStringLiteral(
        "UPDATE Q_Events SET Start = :start, Finish = :finish, Caption = :caption, Location = :location, "
        "Message = :message, ResourceID = :res, upsize_ts = upsize_ts + 1 WHERE ID = :id AND upsize_ts = :version"));
    bindFields(q, e)
        .bind(QStringLiteral("id"), e.id)
        .bind(QStringLiteral("version"), e.version)
        .exec();
    // No matching row means it was changed or deleted since it was read. `e` keeps its old
    // version, so the caller still holds its edits.
    if (q.rowsAffected() != 1)
        return EventOutcome::Stale;
    // Follows the +1 done in SQL, so the next update from this copy matches again.
    ++e.version;
    return EventOutcome::Saved;
}

EventOutcome EventStore::move(CalendarEvent &e, const QDateTime &start, const QStringList &resources)
{
    CalendarEvent moved = e;
    // Keeps the length. Example: 10:00 to 11:30 is 5400 seconds, so a move to 14:00 finishes at
    // 15:30.
    moved.finish = start.addSecs(e.start.secsTo(e.finish));
    moved.start = start;
    moved.resources = resources;
    const EventOutcome out = update(moved);
    if (out == EventOutcome::Saved)
        e = moved;
    return out;
}

QList<CalendarResource> EventStore::resources() const
{
    Query q(m_db, QStringLiteral("SELECT TD, Caption, ResourceID, RecurrenceInfo FROM Q_Events2 ORDER BY TD"));
    q.exec();
    QList<CalendarResource> out;
    while (q.next())
        out << CalendarResource{q.key(QStringLiteral("TD")), q.text(QStringLiteral("Caption")),
                                q.text(QStringLiteral("ResourceID")).trimmed(),
                                q.text(QStringLiteral("RecurrenceInfo"))};
    return out;
}

EventOutcome EventStore::addResource(CalendarResource &r)
{
    // The unique index on ResourceID stops a second terminal that passes
    // the check at the same moment; the check gives the usual refusal.
    Transaction t(m_db);
    const QString wanted = r.resourceId.trimmed();
    // A blank ID skips this check; it gets a derived ID below instead.
    if (!wanted.isEmpty()) {
        for (const CalendarResource &other : resources())
            if (other.resourceId == wanted)
                return EventOutcome::DuplicateResource;
    }
    {
        Query q(m_db, QStringLiteral(
            "INSERT INTO Q_Events2 (Caption, RecurrenceInfo, ResourceID) VALUES (:caption, :info, :res) RETURNING TD"));
        q.bind(QStringLiteral("caption"), r.caption).bind(QStringLiteral("info"), r.recurrenceInfo);
        // A blank ID is stored as NULL at first, because the TD it will be built from is only
        // known once the insert returns.
        if (wanted.isEmpty())
            q.bindNull(QStringLiteral("res"));
        else
            q.bind(QStringLiteral("res"), wanted);
        q.exec().next();
        r.td = q.key(QStringLiteral("TD"));
    }
    r.resourceId = wanted;
    if (wanted.isEmpty()) {
        // Example: the new row gets TD 7, so its ResourceID becomes "7". It is refused if another
        // row already uses "7" as its ResourceID.
        r.resourceId = QString::number(r.td);
        bool taken = false;
        for (const CalendarResource &other : resources())
            taken = taken || (other.td != r.td && other.resourceId == r.resourceId);
        if (taken)
            return EventOutcome::DuplicateResource;
        Query(m_db, QStringLiteral("UPDATE Q_Events2 SET ResourceID = :res WHERE TD = :td"))
            .bind(QStringLiteral("res"), r.resourceId)
            .bind(QStringLiteral("td"), r.td)
            .exec();
    }
    t.commit();
    return EventOutcome::Saved;
}

EventOutcome EventStore::renameResource(qint64 td, const QString &caption)
{
    Query q(m_db, QStringLiteral("UPDATE Q_Events2 SET Caption = :caption WHERE TD = :td"));
    q.bind(QStringLiteral("caption"), caption).bind(QStringLiteral("td"), td).exec();
    // No row updated means there is no resource with that TD.
    return q.rowsAffected() == 1 ? EventOutcome::Saved : EventOutcome::Stale;
}

QStringList EventStore::splitResources(const QString &text)
{
    QStringList out;
    for (const QString &part : text.split(u','))
        if (const QString id = part.trimmed(); !id.isEmpty() && !out.contains(id))
            out << id;
    return out;
}

QString EventStore::joinResources(const QStringList &ids)
{
    // Passing through splitResources gives the stored text the same trimming and de-duplication:
    // {" 3","3","","5"} becomes "3,5".
    return splitResources(ids.join(u',')).join(u',');
}

// Example: with known {"1","2"}, an event on {"2","9"} shows only in column "2". An event on {"9"}
// alone falls into the unknownColumn() entry.
QStringList EventStore::columnsOf(const CalendarEvent &e, const QStringList &known)
{
    QStringList out;
    for (const QString &id : e.resources)
        if (known.contains(id))
            out << id;
    if (out.isEmpty())
        out << unknownColumn();
    return out;
}

} // namespace jux
