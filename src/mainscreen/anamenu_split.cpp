// The main screen's "Hesap Bölme": the split-bill window for the current
// table.
#include "core/session/session.h"
#include "mainscreen/anamenu_frm.h"
#include "mainscreen/split_bill_opener.h"

#include <QPushButton>

namespace jux {

void Tanamenu_frm::connectSplitBill()
{
    connect(m_buttons.value(QStringLiteral("btnhesapbol")), &QPushButton::clicked, this,
            &Tanamenu_frm::btnhesapbolClick);
}

void Tanamenu_frm::btnhesapbolClick()
{
    guarded([&] {
        // No payment from this screen while the window is open; afterwards
        // the table, with what is left of it or free, shows as it is now.
        const SplitBillOpening r = jux::btnhesapbolClick(m_session, [this] { setPaymentButtons(false); });
        if (r == SplitBillOpening::NoTable)
            tableChosen();
        else if (r == SplitBillOpening::Shown || r == SplitBillOpening::Refused)
            masa_yenile();
    });
}

} // namespace jux
