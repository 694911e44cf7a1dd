/*
 * Builds a dialog's numeric keypad: a 3 by 3 digit grid with 0, 00 and point beneath it, a column
 * of command buttons beside it, and the entry line above both. Nothing is connected here; the
 * buttons come back in a KeypadPanel for the caller to wire up.
 */
#include "widgets/keypad_panel.h"

#include "widgets/touch_entry.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace jux {

namespace {

QPushButton *makeButton(QDialog *dialog, const char *name, const QString &caption, const QSize &minimum)
{
    auto *b = new QPushButton(caption, dialog);
    b->setObjectName(QString::fromLatin1(name));
    // Not auto-default, so no keypad button becomes the one Enter presses in the dialog.
    b->setAutoDefault(false);
    // NoFocus leaves keyboard focus in the entry line while keys are pressed.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(minimum);
    return b;
}

QPushButton *makeKey(QDialog *dialog, const char *name, const QString &caption)
{
    QPushButton *b = makeButton(dialog, name, caption, QSize(80, 64));
    QFont f = b->font();
    f.setPointSize(18);
    b->setFont(f);
    return b;
}

} // namespace

QList<QPushButton *> KeypadPanel::keys() const
{
    // Digits 1 to 9 in order, then 0, 00 and point; the command buttons are not included.
    return digits + QList<QPushButton *>{btnSifir, btnSifir1, btnNokta};
}

KeypadPanel buildKeypad(QDialog *dialog, QLineEdit *entry)
{
    // The keypad below serves the entry; the shared touch entry leaves it.
    setTouchKind(entry, TouchKind::None);
    KeypadPanel p;
    auto *keys = new QGridLayout;
    const char *names[] = {"btnBir", "btnIki", "btnUc", "btnDort", "btnBes", "btnAlti", "btnYedi", "btnSekiz", "btnDokuz"};
    for (int d = 1; d <= 9; ++d) {
        QPushButton *b = makeKey(dialog, names[d - 1], QString::number(d));
        // Rows run upward like a calculator: 1 to 3 on row 2, 7 to 9 on row 0; d = 5 gives row 2 -
        // 1 = 1, column 1.
        keys->addWidget(b, 2 - (d - 1) / 3, (d - 1) % 3);
        p.digits << b;
    }
    p.btnSifir = makeKey(dialog, "btnSifir", QStringLiteral("0"));
    p.btnSifir1 = makeKey(dialog, "btnSifir1", QStringLiteral("00"));
    p.btnNokta = makeKey(dialog, "btnNokta", QStringLiteral("."));
    keys->addWidget(p.btnSifir, 3, 0);
    keys->addWidget(p.btnSifir1, 3, 1);
    keys->addWidget(p.btnNokta, 3, 2);

    const QSize command(110, 64);
    p.btnGiris = makeButton(dialog, "btnGiris", QStringLiteral("OK"), command);
    p.btnSil = makeButton(dialog, "btnSil", QStringLiteral("Sil"), command);
    p.btnGeriAl = makeButton(dialog, "btnGeriAl", QStringLiteral("\u232B"), command);
    p.btnIptal = makeButton(dialog, "btnIptal", QStringLiteral("Close"), command);
    auto *commands = new QVBoxLayout;
    commands->addWidget(p.btnGiris);
    commands->addWidget(p.btnSil);
    commands->addWidget(p.btnGeriAl);
    commands->addStretch();
    commands->addWidget(p.btnIptal);

    auto *body = new QHBoxLayout;
    body->addLayout(keys);
    body->addLayout(commands);
    // Constructing it with the dialog makes it the dialog's top-level layout, which holds the
    // entry above the keypad body.
    p.layout = new QVBoxLayout(dialog);
    p.layout->addWidget(entry);
    p.layout->addLayout(body);
    return p;
}

} // namespace jux
