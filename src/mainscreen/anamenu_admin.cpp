// The main screen's administrator entries, behind the installation's
// administrator access code.
#include "mainscreen/anamenu_frm.h"

#include "core/session/session.h"
#include "domain/admin_code.h"

#include <QAction>
#include <QPushButton>

namespace jux {

void Tanamenu_frm::connectAdminEntries()
{
    // The two setup buttons both pass through administratorCodeGiven before their window hooks
    // run.
    connect(button(QStringLiteral("clayar")), &QPushButton::clicked, this, &Tanamenu_frm::clayarClick);
    connect(button(QStringLiteral("subeayar")), &QPushButton::clicked, this, &Tanamenu_frm::subeayarClick);
    ClientAyarlar1 = new QAction(QStringLiteral("Client Ayarları"), this);
    ClientAyarlar1->setObjectName(QStringLiteral("ClientAyarlar1"));
    // F12 reaches the same path as the clayar button, because ClientAyarlar1Click only forwards to
    // clayarClick.
    ClientAyarlar1->setShortcut(QKeySequence(Qt::Key_F12));
    connect(ClientAyarlar1, &QAction::triggered, this, &Tanamenu_frm::ClientAyarlar1Click);
    addAction(ClientAyarlar1);
    // With this policy, the window's actions, here Client Ayarları, also appear in its right-click
    // menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

bool Tanamenu_frm::administratorCodeGiven()
{
    // Code 3456 lets any entry but "0" (Close) through; the code itself is
    // checked here.
    const QString typed = m_session.prompts->passwordPad(3456);
    // "0" is checked first, so closing the pad never reaches adminCodeAccepted.
    return typed != QLatin1String("0") && adminCodeAccepted(m_session, typed);
}

void Tanamenu_frm::clayarClick()
{
    // The hook may be unset; then an accepted code opens nothing.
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
