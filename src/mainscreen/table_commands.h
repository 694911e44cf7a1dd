#pragma once

#include "core/session/session.h"

namespace jux {

// "Cari Seç": for a table with lines, the customer picker; the customer it
// leaves in ctx.cari_ed is written on the table and the totals recomputed
// (the customer's discount). No journal row. True when the picker was
// shown, which may also have removed the table's customer ("Cari Iptal");
// the window then reloads the panel and the map.
bool AdvGlowButton18Click(Session &s);

// "Marş" (and a double click on the table's lines): course firing for the
// chosen table, in a hall that fires courses. True when the window was shown.
bool btn18Click(Session &s);

} // namespace jux
