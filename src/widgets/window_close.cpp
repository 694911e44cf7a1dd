/*
 * Makes a TouchButton owned by the dialog. It is not auto-default, so Enter never closes the
 * dialog, and a click calls reject().
 */
#include "widgets/window_close.h"

#include "widgets/touch_button.h"

#include <QDialog>

namespace jux {

QPushButton *closeButton(QDialog *window, const QString &caption)
{
    auto *b = new TouchButton(caption, window);
    b->setObjectName(QStringLiteral("btnKapat"));
    b->setAutoDefault(false);
    b->setMinimumWidth(120);
    QObject::connect(b, &QPushButton::clicked, window, &QDialog::reject);
    return b;
}

} // namespace jux
