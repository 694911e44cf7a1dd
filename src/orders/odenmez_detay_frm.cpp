/*
 * Builds a modal dialog with a one-line text field and an on-screen keyboard that types into it,
 * and returns what was typed. Enter in the field and the Tamam button accept. run() turns any
 * other way of closing into nullopt. Each show that the program asks for empties the field, fits
 * the window to the screen, centres it and puts the focus in the field.
 */
#include "orders/odenmez_detay_frm.h"

#include "widgets/screen_placement.h"
#include "widgets/touch_button.h"
#include "widgets/touch_keyboard.h"
#include "widgets/window_caption.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

namespace jux {

Todenmez_detay_frm::Todenmez_detay_frm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("odenmez_detay_frm"));
    setWindowTitle(QStringLiteral("Ödenmez + İkram Detay"));
    outlineDialog(this);

    // The question inside the dialog, also where no window manager shows
    // its title.
    auto *soru = new QLabel(windowTitle(), this);
    soru->setObjectName(QStringLiteral("soru"));
    QFont bold = soru->font();
    bold.setPixelSize(18);
    bold.setBold(true);
    soru->setFont(bold);

    edt = new QLineEdit(this);
    edt->setObjectName(QStringLiteral("edt"));
    // The ledger keeps the reason after its prefix in a detail of 150.
    edt->setMaxLength(140);
    edt->setMinimumHeight(48);
    QFont big = edt->font();
    big.setPixelSize(22);
    edt->setFont(big);
    // Enter accepts straight from the field, the same as Tamam.
    connect(edt, &QLineEdit::returnPressed, this, &QDialog::accept);

    klavye = new TouchKeyboard(this);
    klavye->setObjectName(QStringLiteral("klavye"));
    // The keyboard's keys go into edt only.
    klavye->setTargets({edt});

    btnTamam = new TouchButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    // Tapping Tamam takes no focus and is not a default button, so the field keeps the focus and
    // Enter reaches it through returnPressed.
    btnTamam->setAutoDefault(false);
    btnTamam->setFocusPolicy(Qt::NoFocus);
    btnTamam->setMinimumSize(160, 56);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnTamam);
    auto *all = new QVBoxLayout(this);
    addWindowCaption(this, all);
    all->addWidget(soru);
    all->addWidget(edt);
    all->addWidget(klavye, 1);
    all->addLayout(bottom);
    resize(760, 420);
}

std::optional<QString> Todenmez_detay_frm::run()
{
    // Escape and the close box reject the dialog: the close is called off.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return edt->text();
}

void Todenmez_detay_frm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show from the window system keeps the text already typed.
    if (event->spontaneous())
        return;
    // Emptied on each program-initiated show, so a reason typed for an earlier close is never
    // offered again.
    edt->clear();
    fitOnScreen(this, QSize(760, 420));
    centreOverParent(this);
    edt->setFocus();
}

} // namespace jux
