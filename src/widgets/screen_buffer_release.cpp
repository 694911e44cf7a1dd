#include "widgets/screen_buffer_release.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace jux {

namespace {

// QWidget::destroy is protected; this reaches it for a window of any class.
struct WindowRelease : QWidget
{
    static void release(QWidget *w) { (w->*(&WindowRelease::destroy))(true, true); }
};

} // namespace

void releaseScreenBufferLater(QWidget *window)
{
    // Hiding itself clears WA_WState_Created while the native window
    // stays: the window handle tells whether there is one to give back.
    QTimer::singleShot(0, window, [window] {
        if (!window->isVisible() && window->windowHandle())
            WindowRelease::release(window);
    });
}

bool ScreenBufferRelease::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->isWindow())
            releaseScreenBufferLater(w);
    }
    return false;
}

} // namespace jux
