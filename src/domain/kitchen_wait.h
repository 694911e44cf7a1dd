#pragma once

#include "core/db/database.h"

namespace jux {

// True while any department of the table's kitchen queue holds rows that a
// kitchen send would print: order rows marked "gonder" whose hall and
// department have a kitchen printer. Refund rows, and rows whose department
// has no printer, never print and hold nothing back.
bool kitchenOrdersWaiting(Database &db, const QString &hall, const QString &table);

} // namespace jux
