#pragma once

#include "mainscreen/transfer_support.h"

namespace jux {

// Completes a pending line transfer (edtpos, edtumasa, edturun) onto the
// clicked table (ctx.pos_ed, ctx.masano), in another hall too.
//
// First every question: the confirmation (it waits for an answer), the
// waiter's code (password pad mode 102) when the target is free, and the
// quantity on the number pad (mode 14) for a line of more than one. A pad
// closed leaves the transfer pending. Then, in one transaction and from the
// rows as they are then: the line (or the quantity) is written onto the
// target with its line id and its share of the cost, the source line keeps
// the rest or goes, its unsent kitchen-queue rows go with it (split on a
// partial move), both headers change by the moved amount, a free target
// gets the waiter, a "U.Trans" journal row is written and both tables'
// totals are recomputed.
//
// Refused with a message naming the source table (nothing written, the
// transfer no longer pending): a line that is gone, holds less than the
// quantity, or whose amount exceeds what its table has to pay. The source
// table itself and a line of quantity 0 are refused with their warnings; a
// blocked target shows "Blokeli Masa"; a kitchen send printing the line's
// queue row keeps the transfer pending.
TransferOutcome uruntransfer(Session &s);

} // namespace jux
