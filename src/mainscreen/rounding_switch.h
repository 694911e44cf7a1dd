#pragma once

#include "core/session/session.h"

namespace jux {

// The hidden rounding switch `yuvarla`: stores its state in Q_SETUP, for
// every terminal alike. Nothing in the program reads it back.
void yuvarlaClick(Session &s, bool checked);

} // namespace jux
