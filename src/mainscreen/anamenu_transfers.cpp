// The main screen's refund and its table and line transfers.
#include "mainscreen/anamenu_frm.h"

#include "core/session/session.h"
#include "mainscreen/refund.h"

#include <QPushButton>
#include <QTimer>

namespace jux {

namespace {

// An armed transfer shows as a pressed button until a touch on the map
// completes it: otherwise that touch would surprise whoever makes it.
void showPendingTransfers(Tanamenu_frm &w)
{
    const WorkingContext &c = w.session().ctx;
    w.button(QStringLiteral("btn_hes_trans"))->setChecked(!c.edtmasa.isEmpty());
    w.button(QStringLiteral("btn_trans"))->setChecked(!c.edtumasa.isEmpty());
}

} // namespace

void Tanamenu_frm::connectTransfers()
{
    connect(button(QStringLiteral("btnIade")), &QPushButton::clicked, this, &Tanamenu_frm::btnIadeClick);
    for (const char *name : {"btn_hes_trans", "btn_trans"})
        button(QString::fromLatin1(name))->setCheckable(true);
    connect(button(QStringLiteral("btn_hes_trans")), &QPushButton::clicked, this, &Tanamenu_frm::btn_hes_transClick);
    connect(button(QStringLiteral("btn_trans")), &QPushButton::clicked, this, &Tanamenu_frm::btn_transClick);
}

void Tanamenu_frm::btnIadeClick()
{
    if (!tableChosen())
        return;
    guarded([&] {
        // The map stands still while the pads are open.
        const RefundResult r = jux::btnIadeClick(m_session, mapTimer());
        showPanel();
        // A refund ticket went out: the bill must be printed again.
        if (r.send && r.send->odemeKapat)
            setPaymentButtons(false);
        sayfa();
    });
}

void Tanamenu_frm::btn_hes_transClick()
{
    if (!tableChosen())
        return;
    guarded([&] { jux::btn_hes_transClick(m_session); });
    showPendingTransfers(*this);
}

void Tanamenu_frm::btn_transClick()
{
    if (!tableChosen())
        return;
    guarded([&] { jux::btn_transClick(m_session); });
    showPendingTransfers(*this);
}

void Tanamenu_frm::transferClicked(TransferOutcome outcome)
{
    showPendingTransfers(*this);
    // Otherwise the click has reloaded the table through masa_yenile.
    if (outcome == TransferOutcome::Blocked)
        showPanel();
}

} // namespace jux
