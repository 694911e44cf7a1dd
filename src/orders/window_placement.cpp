/*
 * Moves a dialog to the centre of the window that opened it and keeps it inside that screen's
 * available area.
 */
#include "orders/window_placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace jux {

void placeOverCaller(QWidget *dialog)
{
    // The caller is the parent's top-level window, or the active window when there is no parent.
    // The dialog itself never counts as its own caller.
    QWidget *caller = dialog->parentWidget() ? dialog->parentWidget()->window() : QApplication::activeWindow();
    if (caller == dialog)
        caller = nullptr;
    QScreen *screen = caller ? caller->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, a 1024x768 area is assumed.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize size = dialog->frameGeometry().size().boundedTo(area.size());
    QRect box(QPoint(0, 0), size);
    box.moveCenter(caller ? caller->frameGeometry().center() : area.center());
    // Never past the screen's edges, whatever the caller's own position.
    box.moveLeft(qBound(area.left(), box.left(), area.right() - box.width() + 1));
    box.moveTop(qBound(area.top(), box.top(), area.bottom() - box.height() + 1));
    dialog->move(box.topLeft());
}

} // namespace jux
