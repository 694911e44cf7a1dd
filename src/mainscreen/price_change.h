#pragma once

#include "mainscreen/adjustment_support.h"

namespace jux {

// "Fiyat Değiştir": a new unit price for the line `qdId` of the current
// table, where the hall allows price changes (`fiyat_degisim`). The price
// is asked on the password pad, in mode 1200 (a user with the price-change
// right, then the price) when the hall has `fiyat_degisim_askpwd`,
// otherwise in mode 1201. Nothing is written when the price is not above
// 0, equals the line's unit price, leaves the line total as it was, or
// would bring the header's total or payable total to 0 or below.
// Otherwise, in one transaction: the line's unit price and total, the
// header's total and payable total moved by the difference, the bill to be
// printed again, a "Fiyat Değişim" journal row and the totals recomputed.
Adjustment btn9Click(Session &s, qint64 qdId);

} // namespace jux
