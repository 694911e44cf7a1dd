#pragma once

#include <QString>

namespace jux {

// Searches that people type compare texts without regard to case, with the
// Turkish pairs İ/i and I/ı. SQLite's lower() and LIKE know only ASCII and
// the two engines order differently, so both sides are folded here.

// The text in lower case by the Turkish rules ("IŞIK" gives "ışık").
QString turkishLower(const QString &text);

// True when `text` begins with `prefix`, both folded by the Turkish rules.
// Every character of the prefix stands for itself ("%" and "_" included);
// an empty prefix matches every text.
bool startsWithTurkish(const QString &text, const QString &prefix);

} // namespace jux
