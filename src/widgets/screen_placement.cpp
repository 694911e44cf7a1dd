#include "widgets/screen_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace jux {

namespace {

// The window that asks, `w` itself excepted.
QWidget *askingWindowBut(const QWidget *w)
{
    // Every window of the program is modal, so the top of the modal stack
    // is the one a person works in. The active window comes second: where
    // no window manager gives the focus, it is whichever window lies under
    // the pointer.
    for (QWidget *candidate : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (candidate && candidate != w && candidate->isVisible())
            return candidate->window();
    }
    return nullptr;
}

// The window `w` is shown over: its parent's window, else the window that
// asks, never `w` itself.
QWidget *ownerOf(QWidget *w)
{
    if (QWidget *p = w->parentWidget())
        return p->window();
    return askingWindowBut(w);
}

} // namespace

void fitOnScreen(QWidget *dialog, const QSize &wanted)
{
    if (QScreen *screen = screenFor(dialog)) {
        const QRect area = screen->availableGeometry();
        dialog->resize(qMin(wanted.width(), area.width() - 16), qMin(wanted.height(), area.height() - 16));
    }
}

QWidget *askingWindow()
{
    return askingWindowBut(nullptr);
}

QScreen *screenFor(QWidget *window)
{
    if (QWidget *owner = ownerOf(window))
        return owner->screen();
    // A window of its own stays on the screen where it was put.
    if (QScreen *at = QGuiApplication::screenAt(window->geometry().center()))
        return at;
    return window->screen();
}

void coverScreen(QWidget *window)
{
    QScreen *screen = screenFor(window);
    if (!screen)
        return;
    // A window manager may have put the window elsewhere meanwhile; the
    // geometry is the part that works without one.
    window->setGeometry(screen->availableGeometry());
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void centreOverParent(QWidget *dialog)
{
    QWidget *owner = ownerOf(dialog);
    QScreen *screen = owner ? owner->screen() : screenFor(dialog);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect over = owner ? owner->frameGeometry() : area;
    QSize size = dialog->frameGeometry().size();
    if (!dialog->isVisible())
        size = size.expandedTo(dialog->size());
    QPoint topLeft = over.center() - QPoint(size.width() / 2, size.height() / 2);
    topLeft.setX(qBound(area.left(), topLeft.x(), qMax(area.left(), area.right() + 1 - size.width())));
    topLeft.setY(qBound(area.top(), topLeft.y(), qMax(area.top(), area.bottom() + 1 - size.height())));
    dialog->move(topLeft);
}

void outlineDialog(QWidget *dialog)
{
    dialog->setStyleSheet(QStringLiteral("#%1 { border: 2px solid #5f6b7a; }").arg(dialog->objectName()));
}

} // namespace jux
