#pragma once

#include <QList>
#include <QPushButton>

class QDialog;
class QLineEdit;
class QVBoxLayout;

namespace jux {

// The touch keypad that the login and the password pad share: the entry on
// top, twelve keys (btnBir .. btnDokuz, btnSifir "0", btnSifir1 "00",
// btnNokta ".") and the commands OK, Sil, backspace and Close beside them.
struct KeypadPanel
{
    QList<QPushButton *> digits; // "1" to "9"
    QPushButton *btnSifir = nullptr;
    QPushButton *btnSifir1 = nullptr;
    QPushButton *btnNokta = nullptr;
    QPushButton *btnGiris = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnGeriAl = nullptr;
    QPushButton *btnIptal = nullptr;
    QVBoxLayout *layout = nullptr; // the dialog's layout, for further rows

    // The twelve keys whose captions go into the entry.
    QList<QPushButton *> keys() const;
};

// Connects the keypad to a window's handlers of the same names.
template <class Window>
void connectKeypad(const KeypadPanel &p, Window *w)
{
    for (QPushButton *key : p.keys())
        QObject::connect(key, &QPushButton::clicked, w, &Window::btnBirClick);
    QObject::connect(p.btnGiris, &QPushButton::clicked, w, &Window::btnGirisClick);
    QObject::connect(p.btnSil, &QPushButton::clicked, w, &Window::btnSilClick);
    QObject::connect(p.btnGeriAl, &QPushButton::clicked, w, &Window::btnGeriAlClick);
    QObject::connect(p.btnIptal, &QPushButton::clicked, w, &Window::btnIptalClick);
}

// Lays the keypad out in `dialog` under `entry`. The buttons take no focus,
// so that the entry keeps the keyboard and Enter belongs to it.
KeypadPanel buildKeypad(QDialog *dialog, QLineEdit *entry);

} // namespace jux
