#include "mainscreen/payment_opener.h"

namespace jux {

PaymentOpening btnHesapKesClick(Session &s)
{
    PaymentOpening r;
    const CloseStart start = beginClose(s);
    if (!start) {
        r.stop = start.stop;
        return r;
    }
    const BillSnapshot &bill = *start.bill;
    r.stop = CloseOutcome::Stopped;
    // A prepaid hall's tables are settled by their cards.
    if (bill.salon.aqua)
        return r;
    if (bill.terminal.sifreliodeme && s.prompts->passwordPad(4048) == QLatin1String("0"))
        return r;
    // The dialog works on the customer and the bill as read now.
    s.ctx.cari_ed = bill.masahar.HESADI;
    s.ctx.adi_ed = bill.adisyon;
    r.stop = CloseOutcome::Closed;
    r.shown = true;
    r.closed = s.prompts->payment(bill.masahar.subtotal);
    return r;
}

} // namespace jux
