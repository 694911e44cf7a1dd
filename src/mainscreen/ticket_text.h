#pragma once

#include <QString>
#include <QStringList>

namespace jux {

// Small text pieces shared by the kitchen, refund and expediter tickets.
// Their numbers are Formats::ticketNumber.

// A note printed under its line: consecutive pieces of 33 characters, at
// most seven of them (characters 1 to 231); what lies beyond is not printed.
QStringList notePieces(const QString &note);

// The first `width` characters of a name, filled up with points to `width`.
QString dottedName(const QString &name, int width);

} // namespace jux
