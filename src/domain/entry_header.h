#pragma once

#include "core/session/working_context.h"
#include "domain/order_rows.h"

#include <QTime>

namespace jux {

// The header values that putting a line on a table writes: the table's
// waiter and waiter code, else the waiter who opened the table; its arrival
// time, else now. A table gets its waiter and arrival time with its first
// line, whichever way the line comes (order entry, quick sale, favourite).
EntryHeaderValues entryHeaderValues(const TableHeader &header, const QString &aktif_garson, const QTime &now);

} // namespace jux
