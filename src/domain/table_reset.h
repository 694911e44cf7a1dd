#pragma once

#include "core/db/database.h"

#include <QString>
#include <optional>

namespace jux {

// What a table reset leaves in place.
struct TableReset
{
    // A refund's table cancellation: the refund ticket still waits for the
    // kitchen, and the emptied table stays on the map, also in a hall that
    // opens tables ad hoc.
    bool keepKitchenQueue = false;
    bool keepHeaderRow = false;
    // The hall's masaac as the operation read it; unset: read here.
    std::optional<bool> masaac;
};

// Frees a table (`temizle`): deletes every discount marker of the table,
// resets its header to a free table (empty waiter, every amount and flag 0),
// deletes its order lines, kitchen-queue rows, refunded lines, held course
// items and every terminal's payment scratch rows, and in a hall that opens
// tables ad hoc (masaac) the header row itself. All or nothing, inside the
// caller's transaction when there is one. Returns true when the header row
// was deleted.
bool temizle(Database &db, const QString &hall, const QString &table, const TableReset &how = {});

} // namespace jux
