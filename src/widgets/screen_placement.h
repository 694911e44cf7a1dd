#pragma once

class QScreen;
class QSize;
class QWidget;

namespace jux {

// Where windows go on a touch terminal, with or without a window manager.

// The window a prompt is shown for: the top modal window, else the active
// one; none before any window shows.
QWidget *askingWindow();

// The screen a window belongs on: that of the window it is shown over (its
// parent, else the active window), else the primary screen.
QScreen *screenFor(QWidget *window);

// A window shown maximised covers its screen also where no window manager
// maximises it: it takes the screen's whole available area, and a window
// manager that honours the maximised state keeps it so.
void coverScreen(QWidget *window);

// A dialog of size `wanted` shrinks to the screen it is shown on where that
// is smaller, keeping a margin for the frame a window manager draws.
void fitOnScreen(QWidget *dialog, const QSize &wanted);

// A dialog opens centred over the window it is shown for (its parent, else
// the active window, else the screen) and never reaches past that screen's
// edges.
void centreOverParent(QWidget *dialog);

// A dialog stands out from the window under it also where no window
// manager draws a frame around it. Call once its object name is set.
void outlineDialog(QWidget *dialog);

} // namespace jux
