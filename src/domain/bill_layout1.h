#pragma once

#include "domain/bill_snapshot.h"

#include <QDateTime>
#include <QStringList>

namespace jux {

// Bill layout 1, the 40-column roll bill with the cash-drawer kick, one
// entry per printed line. `at` is the moment of printing. With
// `geniusMark` (the bill printed right after a Genius3 transfer) a terminal
// linked to Genius3 prints the transfer block with the Genius3 table.
QStringList BillLayout1(const BillSnapshot &bill, const QDateTime &at, bool geniusMark);

} // namespace jux
