#pragma once

#include "core/session/working_context.h"

#include <optional>

namespace jux {

// The line the panel's line list points at: the selected row, or the first
// line while none is selected (a freshly loaded list rests on its first
// row); nullopt for a table without lines.
std::optional<OrderLine> currentLine(const WorkingContext &ctx);

} // namespace jux
