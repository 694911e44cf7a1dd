#pragma once

#include "mainscreen/adjustment_support.h"

namespace jux {

// "Kuver", or a click on the covers field: the number of covers of a table
// with lines, asked on the password pad (mode 200). The cover charge
// becomes the count times the hall's `kuverfiyat`, or the table's own
// cover price where the hall's is 0; it replaces the old charge in the
// payable total. Neither the totals are recomputed nor a journal row
// written, and the printed bill stays valid.
Adjustment kuv_edClick(Session &s);

// "Kuver Fiyatı": the table's own cover price, asked on the password pad
// (mode 9991). The cover charge becomes the table's covers times that
// price and the totals are recomputed; "Close" answers 0, which takes the
// charge off. Nothing happens without a current table or when the answer
// is no number.
Adjustment ktpClick(Session &s);

} // namespace jux
