#pragma once

#include "core/db/database.h"

#include <optional>

namespace jux {

// Only cashiers log in. The code is the only credential and is compared
// exactly; of several users with the same code the oldest row counts. An
// empty code (or one of blanks) logs nobody in.
std::optional<QString> cashierForCode(Database &db, const QString &code);

// The terminal's default hall (`dpos`); empty when the identifier has no
// row. An empty identifier matches no row.
QString terminalDefaultHall(Database &db, const QString &terminalId);

// Opens and closes every hall's bill-printer port once as a serial port, so
// that a port left in a bad state by another program is reset. Failures and
// names that are not serial ports are passed over.
void probeBillPrinterPorts(Database &db);

} // namespace jux
