#pragma once

#include <QSize>
#include <QString>

class QPushButton;
class QWidget;

namespace jux {

// Puts a dialog that is about to show in front of the window it was opened
// from, centred over it and kept on that window's screen, so that it also
// lands in the right place where no window manager places it.
void placeOverCaller(QWidget *dialog);

// A button for fingers, at least `minimum` large: it takes no focus, so
// the edit being typed into keeps it, and Enter never presses it. A
// `pixelSize` above 0 sets its caption's size.
QPushButton *touchButton(QWidget *parent, const QString &name, const QString &caption, const QSize &minimum,
                         int pixelSize = 0);

} // namespace jux
