// The main screen's "Hesap": the payment dialog for the current table.
#include "core/session/session.h"
#include "mainscreen/anamenu_frm.h"
#include "mainscreen/payment_opener.h"

#include <QPushButton>

namespace jux {

void Tanamenu_frm::connectPaymentCommands()
{
    connect(m_buttons.value(QStringLiteral("btnHesapKes")), &QPushButton::clicked, this,
            &Tanamenu_frm::btnHesapKesClick);
}

void Tanamenu_frm::btnHesapKesClick()
{
    if (!tableChosen())
        return;
    guarded([&] {
        // No payment from this screen while the dialog is open.
        const PaymentOpening r = jux::btnHesapKesClick(m_session, [this] { setPaymentButtons(false); });
        // Left without paying, or stopped because another terminal closed
        // or changed the table: the panel and the map show it as it is.
        const bool showAgain = r.stop == CloseOutcome::Closed || r.stop == CloseOutcome::NotPrinted
                               || r.stop == CloseOutcome::AlreadyClosed;
        showCloseEnd(r.closed, showAgain);
    });
}

} // namespace jux
