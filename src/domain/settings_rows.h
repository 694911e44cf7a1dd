#pragma once

#include "core/db/query.h"
#include "domain/hall_settings.h"
#include "domain/terminal_settings.h"

namespace jux {

// The settings of the row `q` stands on, for reads that join a settings row
// (all its columns under their own names) to other figures in one statement.
TerminalSettings terminalSettingsAt(const Query &q);
HallSettings hallSettingsAt(const Query &q);

} // namespace jux
