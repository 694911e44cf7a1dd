#pragma once

#include "mainscreen/adjustment_support.h"

namespace jux {

// The manual service of the current table, by amount ("Servis Tutarı",
// `btn11Click`, number-pad mode 12, into `manser`) or by percentage
// ("Servis", `btn15Click`, mode 13, into `servpercent`). The number is asked
// first (behind the password pad in mode 400 when the hall has `ask_ser`);
// then, in one transaction, it is stored as it is, 0 included (the pad
// closed or the code refused), the bill must be printed again, a "Servis"
// journal row is written and the totals are recomputed. Nothing happens
// without a table with lines.
Adjustment btn11Click(Session &s, const MapTimer &timer = {});
Adjustment btn15Click(Session &s, const MapTimer &timer = {});

} // namespace jux
