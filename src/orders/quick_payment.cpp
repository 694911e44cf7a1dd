#include "orders/quick_payment.h"

#include "core/db/query.h"
#include "core/text/formats.h"
#include "domain/dikkat.h"

#include <algorithm>

namespace jux {

QList<QuickPaymentType> readQuickPaymentTypes(Database &db)
{
    Query q(db, QStringLiteral("SELECT odemetipi, ask_pwd, kasasira FROM Q_Odemetipi "
                               "WHERE POS = 1 AND odemetipi <> :kredi AND odemetipi <> :otel AND odemetipi <> :genius "
                               "ORDER BY SIRA, auto_no"));
    q.bind(QStringLiteral("kredi"), kKrediPayment)
        .bind(QStringLiteral("otel"), QStringLiteral("OTEL_KREDI"))
        .bind(QStringLiteral("genius"), kStockGenius)
        .exec();
    QList<QuickPaymentType> types;
    while (q.next())
        types.append({q.text(QStringLiteral("odemetipi")), q.text(QStringLiteral("ask_pwd")),
                      q.integer(QStringLiteral("kasasira"))});
    return types;
}

CloseResult quickPay(Session &s, const QString &odemetipi)
{
    // The card was read when the window opened: the type may have been
    // taken off the point of sale since, and the register must not get a
    // payment code that belongs to no type.
    const QList<QuickPaymentType> types = readQuickPaymentTypes(s.db());
    const auto type = std::find_if(types.begin(), types.end(),
                                   [&](const QuickPaymentType &t) { return t.odemetipi == odemetipi; });
    if (type == types.end()) {
        dikkat(s, QStringLiteral("%1 ödeme tipi hızlı hesapta kullanılamaz  !").arg(odemetipi));
        return CloseResult{CloseOutcome::Stopped};
    }

    const CloseStart start = beginClose(s);
    if (!start)
        return CloseResult{start.stop};
    const BillSnapshot &bill = *start.bill;
    // The close books only while the table is still this bill, these
    // figures included: what the register gets is what is booked.
    const double amount = bill.masahar.subtotal;
    ClosePlan plan;
    plan.fiscal = FiscalInputs{type->ask_pwd, amount, type->kasasira};
    plan.payments = {ClosePayment{PaidAmount{odemetipi, amount}}};
    plan.journal = {CloseJournal{QStringLiteral("HESAP ODEME"), closeJournalItem(bill),
                                 QStringLiteral("Toplam:") + Formats::fieldText(amount)}};
    StockRows stock;
    // Subtracted from 0 so that a bill without discount books 0, not -0.
    stock.Vade = 0.0 - bill.masahar.indpercent;
    stock.wasteRows = true;
    plan.stock = stock;
    plan.documents = ClosingDocuments{odemetipi, true, true};
    return finishClose(s, bill, plan);
}

} // namespace jux
