#pragma once

#include "core/session/session.h"
#include "domain/bill_close.h"

namespace jux {

// The register's payment code of a cash close.
inline const QString kCashPaymentCode = QStringLiteral("PAYMENT_CASH_TL");

// "Nakit": closes the current table in one touch, the whole payable taken in
// cash by the logged-in cashier under the payment type `odemeTipi`, the cash
// button's caption. The amount handed to the fiscal register and the amount
// booked are one: the table's payable total as the close reads it. Refused
// while the bill is not marked printed. A prepaid hall's table is not closed
// here; a terminal with `sifreliodeme` asks the password pad (4048) first.
// Prints the closing ticket when the hall asks for it, books the cash book,
// the customer ledger, the journal, the stock movements and the bill
// register and frees the table, all in one transaction (see finishClose).
CloseResult btn1Click(Session &s, const QString &odemeTipi);

} // namespace jux
