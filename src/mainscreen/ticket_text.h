#pragma once

#include <QString>
#include <QStringList>

namespace jux {

// Small text pieces shared by the kitchen, refund and expediter tickets.

// A quantity or cover count as the tickets print it: the shortest text that
// gives the number back, decimal comma, no thousands point ("2", "1,5",
// "12345").
QString ticketNumber(double value);

// A note printed under its line: consecutive pieces of 33 characters, at
// most seven of them (characters 1 to 231); what lies beyond is not printed.
QStringList notePieces(const QString &note);

// The first `width` characters of a name, filled up with points to `width`.
QString dottedName(const QString &name, int width);

} // namespace jux
