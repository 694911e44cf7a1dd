#pragma once

#include "mainscreen/adjustment_support.h"

namespace jux {

// "Garson Degistir": a waiter's code on the password pad (mode 9993) makes
// that waiter the current table's; the pad checks the role and writes the
// header itself, so a code that is not a waiter's changes nothing. Nothing
// is recomputed, journaled or reloaded.
Adjustment gdeClick(Session &s);

} // namespace jux
