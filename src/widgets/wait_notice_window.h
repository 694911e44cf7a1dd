#pragma once

#include <QString>

namespace jux {

// Shows the wait notice (core/session/wait_notice.h) over the window in
// front, centred, painted at once: the waits it covers may process no
// window messages (the fiscal register's), so it cannot count on the
// event loop to appear. An empty text puts it away.
void showWaitNotice(const QString &text);

} // namespace jux
