#pragma once

#include <QObject>

class QWidget;

namespace jux {

// A window, hidden, gives back its screen buffer: its native window and
// backing store go, its widgets and what they hold stay, and the next
// showing makes a new buffer. Called as the window hides; the buffer goes
// once the hiding is done, unless the window is shown again meanwhile.
void releaseScreenBufferLater(QWidget *window);

// The same for windows of any class: installed on a window, releases its
// buffer each time it hides.
class ScreenBufferRelease : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace jux
