// The main screen's bill commands: "Adisyon" prints the bill, "Nakit" closes
// the table in cash.
#include "core/session/session.h"
#include "mainscreen/anamenu_frm.h"
#include "mainscreen/bill_command.h"
#include "mainscreen/cash_close.h"

#include <QPushButton>

namespace jux {

void Tanamenu_frm::connectBillCommands()
{
    connect(m_buttons.value(QStringLiteral("btnFis")), &QPushButton::clicked, this, &Tanamenu_frm::btnFisClick);
    connect(m_buttons.value(QStringLiteral("btn1")), &QPushButton::clicked, this, &Tanamenu_frm::btn1Click);
}

void Tanamenu_frm::btnFisClick()
{
    if (!tableChosen())
        return;
    guarded([&] {
        const BillCommandResult r = jux::btnFisClick(m_session);
        // A reload has repainted the panel and the map already; payment
        // opens only on a bill that counts as printed.
        if (r.reloaded)
            setPaymentButtons(r.odeme);
    });
}

void Tanamenu_frm::btn1Click()
{
    if (!tableChosen())
        return;
    guarded([&] {
        // The button's caption is the payment type the close books.
        const CloseOutcome o = jux::btn1Click(m_session, m_buttons.value(QStringLiteral("btn1"))->text()).outcome;
        // Another terminal changed or closed the table: show it as it is.
        const bool changedElsewhere = o == CloseOutcome::NotPrinted || o == CloseOutcome::ChangedMeanwhile
                                      || o == CloseOutcome::AlreadyClosed;
        showCloseEnd(o == CloseOutcome::Closed, changedElsewhere);
    });
}

void Tanamenu_frm::showCloseEnd(bool closed, bool reload)
{
    if (closed) {
        showPanel();
        setPaymentButtons(false);
        sayfa();
    } else if (reload) {
        masa_yenile();
    }
}

} // namespace jux
