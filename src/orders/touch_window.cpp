/*
 * Builds touch buttons: no focus and no auto-default, a minimum size and an optional pixel size
 * for the caption.
 */
#include "orders/touch_window.h"

#include <QPushButton>
#include <QWidget>

namespace jux {

QPushButton *touchButton(QWidget *parent, const QString &name, const QString &caption, const QSize &minimum,
                         int pixelSize)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(minimum);
    // A size of 0 or less leaves the button's inherited font as it is.
    if (pixelSize > 0) {
        QFont f = b->font();
        f.setPixelSize(pixelSize);
        b->setFont(f);
    }
    return b;
}

} // namespace jux
