#include "mainscreen/cash_close.h"

#include "core/db/query.h"
#include "core/text/formats.h"

namespace jux {

namespace {

// The register slot of the cash payment: the slot its payment type carries,
// the first one when the type is not among the payment types.
int cashSlot(Database &db, const QString &odemeTipi)
{
    Query q(db, QStringLiteral("SELECT kasasira FROM Q_Odemetipi WHERE odemetipi = :tip ORDER BY SIRA"));
    q.bind(QStringLiteral("tip"), odemeTipi).exec();
    return q.next() ? q.integer(QStringLiteral("kasasira")) : 0;
}

} // namespace

CloseResult btn1Click(Session &s, const QString &odemeTipi)
{
    s.ctx.tarih = s.clock->today();
    const CloseStart start = beginClose(s);
    if (!start)
        return CloseResult{start.stop};
    const BillSnapshot &bill = *start.bill;
    // A prepaid hall's tables are settled by their cards, not by cash.
    if (bill.salon.aqua)
        return CloseResult{CloseOutcome::Stopped};
    if (bill.terminal.sifreliodeme && s.prompts->passwordPad(4048) == QLatin1String("0"))
        return CloseResult{CloseOutcome::Stopped};

    const double amount = bill.masahar.subtotal;
    ClosePlan plan;
    plan.fiscal = FiscalInputs{kCashPaymentCode, amount, cashSlot(s.db(), odemeTipi)};
    plan.payments = {ClosePayment{PaidAmount{odemeTipi, amount}}};
    plan.journal = {CloseJournal{QStringLiteral("HESAP ODEME"), closeJournalItem(bill),
                                 QStringLiteral("Toplam:") + Formats::fieldText(amount)}};
    plan.documents = ClosingDocuments{odemeTipi, true, false};
    return finishClose(s, bill, plan);
}

} // namespace jux
