#pragma once

class QWidget;

namespace jux {

// Puts a dialog that is about to show in front of the window it was opened
// from, centred over it and kept on that window's screen, so that it also
// lands in the right place where no window manager places it.
void placeOverCaller(QWidget *dialog);

} // namespace jux
