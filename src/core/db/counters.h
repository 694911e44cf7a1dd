#pragma once

#include "core/db/database.h"

namespace jux {

// A new line id (`LineId`): the counter Q_SETUP.SILME_NO advanced and read
// in one statement, so that two terminals can never get the same id.
qint64 nextLineId(Database &db);

} // namespace jux
