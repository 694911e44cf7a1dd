#pragma once

#include "core/session/session.h"
#include "domain/bill_close.h"
#include "orders/payment_rows.h"

namespace jux {

// "Hesap Al" of the payment dialog: closes the current table (working
// context) paid in the amounts of payment `odemeNo`'s rows, for the payable
// `tutar_ed` the dialog shows.
//
// Before anything reaches the register or a printer: the bill is the one the
// dialog shows and not closed (beginClose), no row holds a negative amount,
// the amounts add up to the payable in cents ("Toplamları Kontrol
// Ediniz"), a credit ("KREDI") is refused for the walk-in customer, the
// customer confirms it and it fits the customer's limit (ustlimit, -1 = no
// limit). Then the register gets the receipt, in one payment or split over
// the types used (Q_yazarkasa_C), and one transaction raises the customer's
// used credit (only while it stays within the limit), books every type's
// cash book, ledger, journal and bill register rows, the stock movements,
// and frees the table. The closing ticket names every type with its amount.
//
// An amount paid "GENIUS", while the first terminal row links the
// restaurant to Genius3, hands the bill to Genius3 as an open check after
// the register's answer and before the bookings (a failed hand-over stops
// the close with nothing booked); the goods then go out as "GENIUS" and,
// after the commit, bill layout 1 prints with the check's Genius3 table.
// A payment text that begins with "GENIUS" prints no closing ticket.
// "GENIUS" takes the whole bill or nothing: beside another type it is
// refused with geniusMixedText, and nothing is handed over.
CloseResult hesapAl(Session &s, qint64 odemeNo, double tutar_ed);

// The closing ticket's payment text: each type with an amount followed by
// a blank and the amount, one after the other ("NAKIT 200KREDI KARTI 170,5").
QString paymentText(const QList<PaymentRow> &rows);

// Why a payment mixing "GENIUS" with another type is refused.
QString geniusMixedText();

// A function of the payment dialog that this version does not offer yet:
// the person is told so and nothing happens.
void tellNotAvailable(Session &s);

} // namespace jux
