#pragma once

#include "core/session/session.h"

namespace jux {

// "Hızlı Hesap": for the chosen table, reloads its header and lines into
// the working context and, on a terminal whose payments need a password
// (sifreliodeme), asks the password pad (4048); then shows the
// quick-payment window, which does the paying and its checks. Also in a
// prepaid hall. True when the window was shown.
bool btncokhizliClick(Session &s);

} // namespace jux
