#pragma once

#include "mainscreen/transfer_support.h"

namespace jux {

// Completes a pending table transfer (edtsalon, edtmasa) onto the clicked
// table (ctx.pos_ed, ctx.masano), in another hall too.
//
// The source itself is refused ("Masa Transferinde Aynı Masa Olamaz"), a
// blocked target shows "Blokeli Masa" and the transfer stays pending;
// otherwise the confirmation is asked (it waits for an answer). Then, in one
// transaction and from the rows as they are then: the target's header takes
// the source's covers, cover charge and amounts added to its own, the
// source's waiter, customer, discount and manual amounts, the target hall's
// forced service percentage and the source's bill number where it has one;
// the source's lines are copied onto the target (same line ids) and its
// kitchen-queue rows, refunded lines, held course items and discount marker
// move there; the bill register marks the source's bill "Transfer"; the
// source is reset to a free table (its row stays); an "H.Trans" journal
// row is written and the target's totals are recomputed.
//
// A source without lines is refused with a message naming it, and queue
// rows that a kitchen send is printing keep the transfer pending.
TransferOutcome masatransfer(Session &s);

} // namespace jux
