/*
 * Opens the payment dialog for the current table. The opener checks come first, then beginClose,
 * then the payment password. After that the customer and bill go into the context, the caller's
 * callback runs, and the dialog opens with the payable.
 */
#include "mainscreen/payment_opener.h"

#include "mainscreen/opener_checks.h"

namespace jux {

namespace {

CloseOutcome outcomeOf(OpenerStop stop)
{
    switch (stop) {
    case OpenerStop::NegativeTotal:
        return CloseOutcome::NegativeTotal;
    case OpenerStop::NoTable:
        return CloseOutcome::NoTable;
    case OpenerStop::PriceMissing:
        return CloseOutcome::PriceMissing;
    // The other stops, such as a prepaid hall, map to Stopped.
    default:
        return CloseOutcome::Stopped;
    }
}

} // namespace

PaymentOpening btnHesapKesClick(Session &s, const std::function<void()> &beforeShowing)
{
    PaymentOpening r;
    // The default steps skip the register check and keep the prepaid-hall check.
    if (const OpenerStop stop = openerChecks(s, {}).stop; stop != OpenerStop::None) {
        r.stop = outcomeOf(stop);
        return r;
    }
    const CloseStart start = beginClose(s);
    if (!start) {
        r.stop = start.stop;
        return r;
    }
    const BillSnapshot &bill = *start.bill;
    // Set before the password check, so a refusal returns Stopped.
    r.stop = CloseOutcome::Stopped;
    if (paymentPasswordRefused(s))
        return r;
    // The dialog works on the customer and the bill as read now.
    s.ctx.cari_ed = bill.masahar.HESADI;
    s.ctx.adi_ed = bill.adisyon;
    r.stop = CloseOutcome::Closed;
    r.shown = true;
    if (beforeShowing)
        beforeShowing();
    r.closed = s.prompts->payment(bill.masahar.subtotal);
    return r;
}

} // namespace jux
