#pragma once

#include <QSize>
#include <QString>

class QPushButton;
class QWidget;

namespace jux {

// A button for fingers, at least `minimum` large: it takes no focus, so
// the edit being typed into keeps it, and Enter never presses it. A
// `pixelSize` above 0 sets its caption's size.
QPushButton *touchButton(QWidget *parent, const QString &name, const QString &caption, const QSize &minimum,
                         int pixelSize = 0);

} // namespace jux
