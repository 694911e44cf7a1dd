// The main screen's way to the closed bills: "Adisyon Kontrol" asks the
// password pad for an administrator's or a cashier's code, and the pad
// opens the list in that user's mode. The map keeps refreshing underneath.
#include "mainscreen/anamenu_frm.h"

#include "core/session/session.h"

#include <QPushButton>

namespace jux {

namespace {
constexpr int kClosedBillsCode = 4447;
}

void Tanamenu_frm::connectClosedBills()
{
    connect(button(QStringLiteral("AdvGlowButton3")), &QPushButton::clicked, this, &Tanamenu_frm::AdvGlowButton3Click);
}

void Tanamenu_frm::AdvGlowButton3Click()
{
    guarded([&] { m_session.prompts->passwordPad(kClosedBillsCode); });
}

} // namespace jux
