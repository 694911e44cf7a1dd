#pragma once

#include <QPushButton>
#include <QString>

class QDialog;

namespace jux {

// A window's own close button, a fingertip high ("btnKapat"): a kiosk
// without a window manager draws no close box. It rejects the dialog, as
// Escape does.
QPushButton *closeButton(QDialog *window, const QString &caption = QStringLiteral("Kapat"));

} // namespace jux
