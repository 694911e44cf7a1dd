#pragma once

#include "mainscreen/adjustment_support.h"

namespace jux {

// The bill discount of the current table, by amount ("ind Tutar",
// `btn12Click`, number-pad mode 10) or by percentage ("indirim %",
// `btn13Click`, mode 11). The number is asked first (behind the password
// pad in mode 300 when the hall has `ask_disc`); then, in one transaction:
//  - a number above 0 sets the discount (the amount into `manindyuz`, or
//    the percentage into `indpercent` with its amount, rounded to whole
//    money, into `indtotal`), writes the discount's own journal row, puts
//    the table's discount marker (Q_disc_bqo) on the authorising user and
//    recomputes the totals;
//  - 0 (typed, the pad closed, the code refused) removes the discount
//    (both amounts and the percentage), journals "indirim geri", deletes
//    the marker and recomputes the totals.
// The bill must be printed again either way. Nothing happens without a
// table with lines.
Adjustment btn12Click(Session &s, const MapTimer &timer = {});
Adjustment btn13Click(Session &s, const MapTimer &timer = {});

} // namespace jux
