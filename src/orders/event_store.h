#pragma once

#include "core/db/database.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace jux {

// One reservation as the calendar shows it. `resources` are the ResourceID
// texts of the resources it is booked on; `version` is the row's upsize_ts
// when it was read.
struct CalendarEvent
{
    qint64 id = 0;
    int type = 0;
    QDateTime start;
    QDateTime finish;
    QString caption;
    QString location;
    QString message;
    QStringList resources;
    qint64 version = 0;
};

// A table, room or area that reservations are made for.
struct CalendarResource
{
    qint64 td = 0;
    QString caption;
    QString resourceId;
    QString recurrenceInfo;
};

enum class EventOutcome {
    Saved,
    FinishNotAfterStart, // the finish must come after the start
    Stale,               // another terminal changed or deleted the row since it was read
    DuplicateResource,   // a resource with that ResourceID exists
};

// The reservations of Q_Events and their resources in Q_Events2. Every
// update raises the row's upsize_ts; an update made from a copy that another
// terminal has changed since is refused (Stale) rather than overwriting it.
class EventStore
{
public:
    explicit EventStore(Database &db) : m_db(db) {}

    // Events that overlap [from, to), ordered by start.
    QList<CalendarEvent> eventsBetween(const QDateTime &from, const QDateTime &to) const;
    // Every event, ordered by start (the list page).
    QList<CalendarEvent> allEvents() const;
    int eventCount() const;

    // Writes a single (type 0) event; on success `e` carries its new ID and version.
    EventOutcome create(CalendarEvent &e);
    // Writes every field of `e` over its row if the row still has e.version.
    EventOutcome update(CalendarEvent &e);
    // Moves `e` to `start` keeping its length, onto `resources`.
    EventOutcome move(CalendarEvent &e, const QDateTime &start, const QStringList &resources);

    QList<CalendarResource> resources() const;
    // An empty ResourceID takes the new row's TD as its text.
    EventOutcome addResource(CalendarResource &r);
    // Stale when the resource is gone (another terminal deleted it).
    EventOutcome renameResource(qint64 td, const QString &caption);

    // "2,3" -> {"2", "3"}; blanks dropped.
    static QStringList splitResources(const QString &text);
    static QString joinResources(const QStringList &ids);
    // The columns an event shows in among `known` resource ids: those it
    // names that exist, or {unknownColumn()} when it names none of them.
    static QStringList columnsOf(const CalendarEvent &e, const QStringList &known);
    static QString unknownColumn() { return QString(); }

private:
    QList<CalendarEvent> read(const QString &where, const QDateTime &from, const QDateTime &to) const;

    Database &m_db;
};

} // namespace jux
