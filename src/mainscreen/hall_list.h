#pragma once

#include "core/db/database.h"

#include <QStringList>

namespace jux {

// The halls the main screen's hall list offers: every hall but the takeaway ones.
QStringList hallNames(Database &db);

} // namespace jux
