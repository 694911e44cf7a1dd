// The main screen's "Hızlı Hesap": the quick-payment window for the
// current table.
#include "core/session/session.h"
#include "mainscreen/anamenu_frm.h"
#include "mainscreen/quick_payment_opener.h"

#include <QPushButton>

namespace jux {

void Tanamenu_frm::connectQuickPayment()
{
    connect(m_buttons.value(QStringLiteral("btncokhizli")), &QPushButton::clicked, this,
            &Tanamenu_frm::btncokhizliClick);
}

void Tanamenu_frm::btncokhizliClick()
{
    if (!tableChosen())
        return;
    guarded([&] {
        // No payment from this screen while the window is open; afterwards
        // the table, paid or not, shows as it is now, and the buttons with it.
        jux::btncokhizliClick(m_session, [this] { setPaymentButtons(false); });
        masa_yenile();
    });
}

} // namespace jux
