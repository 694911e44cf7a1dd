// The main screen's administrator entries, behind the fixed administrator
// access code.
#include "mainscreen/anamenu_frm.h"

#include "core/session/session.h"
#include "startup/password_pad_model.h"

#include <QAction>
#include <QPushButton>

namespace jux {

void Tanamenu_frm::connectAdminEntries()
{
    connect(button(QStringLiteral("clayar")), &QPushButton::clicked, this, &Tanamenu_frm::clayarClick);
    connect(button(QStringLiteral("subeayar")), &QPushButton::clicked, this, &Tanamenu_frm::subeayarClick);
    ClientAyarlar1 = new QAction(QStringLiteral("Client Ayarları"), this);
    ClientAyarlar1->setObjectName(QStringLiteral("ClientAyarlar1"));
    ClientAyarlar1->setShortcut(QKeySequence(Qt::Key_F12));
    connect(ClientAyarlar1, &QAction::triggered, this, &Tanamenu_frm::ClientAyarlar1Click);
    addAction(ClientAyarlar1);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

bool Tanamenu_frm::administratorCodeGiven()
{
    return PasswordPadModel::isAdministratorCode(m_session.prompts->passwordPad(3456));
}

void Tanamenu_frm::clayarClick()
{
    if (administratorCodeGiven() && showTerminalSettings)
        showTerminalSettings();
}

void Tanamenu_frm::ClientAyarlar1Click()
{
    clayarClick();
}

void Tanamenu_frm::subeayarClick()
{
    if (administratorCodeGiven() && showCentralParameters)
        showCentralParameters();
}

} // namespace jux
