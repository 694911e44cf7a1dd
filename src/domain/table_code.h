#pragma once

#include <QString>

namespace jux {

// The map reads a table's code from the first characters of its cell and
// shows no table coded "0", so a table made with a longer code, an empty
// one or "0" could never be opened from the map.
constexpr int kTableCodeWidth = 5;

// Why `code` (as typed, blanks around it ignored) cannot be a new table's
// code; empty when it can. The new-table window refuses with this text.
QString newTableCodeRefusal(const QString &code);

} // namespace jux
