#pragma once

#include "mainscreen/adjustment_support.h"

namespace jux {

// "Ürün Ikram": the line `qdId` of the current table becomes
// complimentary, once a user with the complimentary right has given the
// code (password pad mode 1111). In one transaction the line is renamed
// "IKRAM " + its name with price and total 0, the header's total and
// payable total lose the line's amount, the bill must be printed again,
// an "Ikram işlendi" journal row is written and the totals are recomputed.
// Nothing happens for a line that is already complimentary (its name
// begins with "IKRAM"), so a second press changes nothing, nor when the
// line's amount exceeds the payable total.
Adjustment btnurunikramClick(Session &s, qint64 qdId);

} // namespace jux
