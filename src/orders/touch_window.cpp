#include "orders/touch_window.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace jux {

void placeOverCaller(QWidget *dialog)
{
    QWidget *caller = dialog->parentWidget() ? dialog->parentWidget()->window() : QApplication::activeWindow();
    if (caller == dialog)
        caller = nullptr;
    QScreen *screen = caller ? caller->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize size = dialog->frameGeometry().size().boundedTo(area.size());
    QRect box(QPoint(0, 0), size);
    box.moveCenter(caller ? caller->frameGeometry().center() : area.center());
    // Never past the screen's edges, whatever the caller's own position.
    box.moveLeft(qBound(area.left(), box.left(), area.right() - box.width() + 1));
    box.moveTop(qBound(area.top(), box.top(), area.bottom() - box.height() + 1));
    dialog->move(box.topLeft());
}

QPushButton *touchButton(QWidget *parent, const QString &name, const QString &caption, const QSize &minimum,
                         int pixelSize)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(minimum);
    if (pixelSize > 0) {
        QFont f = b->font();
        f.setPixelSize(pixelSize);
        b->setFont(f);
    }
    return b;
}

} // namespace jux
