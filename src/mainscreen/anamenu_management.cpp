// The main screen's management entries, behind a user with the management
// right.
#include "mainscreen/anamenu_frm.h"

#include "core/session/session.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace jux {

namespace {
constexpr int kManagementCode = 2155;
}

void Tanamenu_frm::connectManagement()
{
    connect(button(QStringLiteral("AdvGlowButton9")), &QPushButton::clicked, this, &Tanamenu_frm::AdvGlowButton9Click);
}

void Tanamenu_frm::AdvGlowButton9Click()
{
    if (m_session.prompts->passwordPad(kManagementCode) == QLatin1String("0") || !showHallSettings)
        return;
    tmr->stop();
    const auto restart = qScopeGuard([this] { tmr->start(); });
    showHallSettings();
}

} // namespace jux
