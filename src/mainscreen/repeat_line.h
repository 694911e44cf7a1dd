#pragma once

#include "core/session/session.h"
#include "mainscreen/shortcut_line.h"

namespace jux {

// "Ilave": puts the selected line (`QD_ID` of a line of the current table)
// on the table once more as a new line with a new line id: same product,
// options, quantity, prices and waiter, with the zero-priced extra lines
// that order entry wrote under the same id. The kitchen gets the line's own
// quantity and the send follows at once. Nothing happens when no table is
// current or the line is not one of its lines.
ShortcutResult btnlaveClick(Session &s, qint64 selectedQdId);

} // namespace jux
