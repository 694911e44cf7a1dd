#pragma once

#include "core/session/session.h"

#include <functional>

namespace jux {

// "Hızlı Hesap": for the chosen table, reloads its header and lines into
// the working context and refuses as the openers do (opener_checks.h: a
// negative payable, a line without its price; a prepaid hall's table
// opens too), then, on a terminal whose payments need a password
// (sifreliodeme), a refused password pad (4048). Otherwise `beforeShowing`
// runs and the quick-payment window, which does the paying and its checks,
// is shown. True when it was.
bool btncokhizliClick(Session &s, const std::function<void()> &beforeShowing = {});

} // namespace jux
