#pragma once

#include "core/session/session.h"
#include "domain/bill_layout.h"
#include "domain/bill_print.h"

namespace jux {

// What a document of `layout` needs besides the bill: this moment, this
// terminal's cashier and the payment window's Genius3 mark.
BillMoment billMoment(const Session &s);

// Prints `lines`, the document of `layout` for `bill`, through the layout's
// spool file on the layout's printer of the hall (the bill printer
// which_port, or the official-bill printer which_portad), at the pace that
// printer takes. `document` names it when the person is told of a failure.
DocumentPrint printLayoutDocument(Session &s, const BillLayout &layout, const BillSnapshot &bill,
                                  const QStringList &lines, const QString &document);

// The bill of the current table in `layout`: refuses with the layout's own
// warning while orders wait for the kitchen, else prints and marks it as
// layout 1 does. The Genius3 mark is set back on every way out.
BillPrintResult printBillLayout(Session &s, const BillLayout &layout);

} // namespace jux
