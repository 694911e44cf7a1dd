#pragma once

#include "core/db/database.h"
#include "core/session/session.h"

#include <QDateTime>
#include <QString>

namespace jux {

// Claims on rows being printed for the kitchen
// --------------------------------------------
// The kitchen send (queue rows, Q_master_delete.gndr) and course firing
// (held items, Q_mars.YAZ) print without holding a database lock: a row is
// first marked with the printing terminal's claim, printed, and then
// settled (deleted once printed, its claim taken back when not).
//
// A claim mark is "@", four characters naming the terminal (from its
// identifier) and five giving the minute the claim was taken by the
// database server's clock, both in base 36 (digits and lower-case letters;
// the minute counted from 2020-01-01 00:00 UTC). Ten characters.
//
// A claim left by this terminal is taken over by its next print; one of
// another terminal is left to it until it is older than kStaleClaimMinutes
// (its terminal stopped while printing), and then taken over by the next
// print of any terminal.
constexpr int kStaleClaimMinutes = 5;

QString kitchenClaimMark(const QString &lblpcadi, const QDateTime &serverTime);
// The first five characters of every claim mark of this terminal.
QString kitchenClaimOwner(const QString &lblpcadi);
// When `mark` was taken; invalid for a text that is no claim mark.
QDateTime kitchenClaimTime(const QString &mark);
// Whether `mark` is a claim at all ("@" first); other texts mark nothing.
bool isKitchenClaim(const QString &mark);
// Whether a claim of another terminal may be taken over at `serverNow`:
// older than kStaleClaimMinutes, no time a print wrote (an older form of
// the mark), or a time far ahead of the server's.
bool kitchenClaimStale(const QString &mark, const QDateTime &serverNow);

// Runs the settle of a print that reached its printer until the database
// takes it: tried again a few times, half a second apart, for a lock that
// another terminal holds a little longer than a statement waits. When the
// database keeps refusing, the connection keeps the write (Database::defer)
// and false is returned: it must pass before this terminal claims anything
// again (Database::flushDeferred), so that nothing printed is printed twice.
bool settleKitchenClaim(Session &s, const Database::DeferredWrite &write);

// What the person is told of `document` ("MUTFAK fişi") when its settle
// was kept for later.
QString unsettledPrintText(const QString &document);

} // namespace jux
