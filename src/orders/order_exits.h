#pragma once

#include "core/session/session.h"

namespace jux {

// "Kaydet": the table's queue is dropped without printing (refund rows
// included, so no refund ticket follows) and its lines count as sent. One
// transaction, so a table never shows lines sent whose queue rows remain.
// Refused (DbError, the bill is being paid) while the table's receipt is
// with the register.
void kaydetTable(Database &db, const QString &hall, const QString &table);

} // namespace jux
