/*
 * Asks the password pad, in mode 9993, to change the current table's waiter, but only when a table
 * is open.
 */
#include "mainscreen/waiter_change.h"

namespace jux {

Adjustment gdeClick(Session &s)
{
    if (s.ctx.masano.trimmed().isEmpty())
        return Adjustment::None;
    // A "0" answer from the pad counts as no change; any other answer counts as applied.
    return s.prompts->passwordPad(9993) == QLatin1String("0") ? Adjustment::None : Adjustment::Applied;
}

} // namespace jux
