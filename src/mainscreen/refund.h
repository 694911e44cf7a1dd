#pragma once

#include "mainscreen/adjustment_support.h"
#include "mainscreen/kitchen_send.h"

namespace jux {

// What a refund did.
enum class RefundOutcome {
    None,            // stopped before anything was written: no line, a pad closed, a check
    Refused,         // the person was told why; nothing written
    Refunded,        // the line was taken back; the table stays open
    TableCancelled,  // ... and the table left empty was cancelled
};

struct RefundResult
{
    RefundOutcome outcome = RefundOutcome::None;
    double quantity = 0;      // Q, the quantity taken back
    double amount = 0;        // R, the amount taken off the bill
    bool wasted = false;      // booked as waste
    // The last kitchen send the refund ran (the refund ticket goes with it).
    std::optional<KitchenSendResult> send;
};

// "iade": takes back all or part of the current line of the current table
// (the line the panel points at), a line already sent to the kitchen.
//
// First every question: the quantity on the password pad (mode 600 with
// the refund right where the hall asks for it, else 601 for a line of more
// than one), the note where the terminal asks for one (`iadenot`) and
// whether the product is waste (`zayi`; unanswered, it is not). The map
// stands still while the pads are open. Then, in one transaction, the line
// and the table's totals lose the quantity and its amount (relative to
// what they hold then), a refund row is queued for the kitchen, the
// quantity is kept for the official bill, an "Iade" journal row is written,
// the waste is booked and the product's daily limit gets the quantity back.
// A line that is gone or now holds less than the quantity is refused with
// "Girilen Miktar Hatalı" and nothing is written.
//
// A table left without amount and without a bill number is offered for
// cancellation (unanswered: cancelled); the cancellation empties the table
// in a transaction of its own, keeping its header row and the refund ticket.
// The kitchen send prints the refund ticket. The current table is reloaded
// (s.masa_yenile where the window set it).
RefundResult btnIadeClick(Session &s, const MapTimer &timer = {});

} // namespace jux
