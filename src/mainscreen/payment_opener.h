#pragma once

#include "core/session/session.h"
#include "domain/bill_close.h"

#include <functional>

namespace jux {

// What became of "Hesap".
struct PaymentOpening
{
    CloseOutcome stop = CloseOutcome::Closed;  // why the dialog did not open; Closed when it did
    bool shown = false;                        // the payment dialog was shown
    bool closed = false;                       // it closed the table
};

// "Hesap" (btnHesapKes): the payment dialog for the current table. Refuses
// as the openers do (opener_checks.h: a negative payable, a prepaid hall,
// no table, a line without its price), then as every close does a bill
// closed elsewhere or no longer printed (told), then on a terminal with
// `sifreliodeme` a refused password pad (4048). Otherwise `beforeShowing`
// runs and the dialog opens with the bill's payable.
PaymentOpening btnHesapKesClick(Session &s, const std::function<void()> &beforeShowing = {});

} // namespace jux
