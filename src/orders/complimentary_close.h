#pragma once

#include "core/session/session.h"
#include "domain/bill_close.h"

namespace jux {

// "Ikram" (btn_ikramClick) and "Ödenmez" (btn_odenmezClick) of the payment
// dialog: close the current table's whole bill without payment, as
// complimentary or as non-payable. The two differ only in their words:
// the close word ("IKRAM", "ODENMEZ": the closing documents' text, the
// register row, the ledger's payment type, the stock movements' kind and
// the journal reason's start) and the register code ("PAYMENT_IKRAM",
// "PAYMENT_ODEMESIZ").
//
// Every check and question comes first, before anything is printed or
// handed to the register: a customer on the table where the hall asks for
// one ("Cari Seçiniz"), an authorising code where the hall asks for one
// (password pad 401), a named customer's budget for such closes
// (garson_maxodenmez, -1 = no limit) and the reason. Then the register gets
// one zero payment with the close's code, and one transaction raises the
// budget used (only while it stays within the budget, so that two
// terminals cannot both spend its last part), writes the ledger rows at 0,
// the register row as the close record, the journal and the stock
// movements at 0, and frees the table. The closing ticket and footer print
// after the commit.
CloseResult btn_ikramClick(Session &s);
CloseResult btn_odenmezClick(Session &s);

} // namespace jux
