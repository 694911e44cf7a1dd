#pragma once

#include "core/session/session.h"
#include "domain/bill_close.h"

namespace jux {

// What became of "Hesap".
struct PaymentOpening
{
    CloseOutcome stop = CloseOutcome::Closed;  // why the dialog did not open; Closed when it did
    bool shown = false;                        // the payment dialog was shown
    bool closed = false;                       // it closed the table
};

// "Hesap" (btnHesapKes): the payment dialog for the current table. Reads
// the table's bill and refuses, as every close does, a table without lines
// or with a negative payable (silent), a line without its price ("FIYAT
// GIRISI YAPINIZ"), a bill closed elsewhere or no longer printed (told);
// then silently a prepaid hall's table, and on a terminal with
// `sifreliodeme` a refused password pad (4048). Otherwise the dialog opens
// with the bill's payable.
PaymentOpening btnHesapKesClick(Session &s);

} // namespace jux
