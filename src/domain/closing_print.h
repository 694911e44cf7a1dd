#pragma once

#include "core/session/session.h"
#include "domain/bill_snapshot.h"
#include "domain/document_print.h"

namespace jux {

// The closing documents of a paid table, built from the bill as read before
// the close and printed after it. They tell whether the printer took them;
// the caller tells the person which printer failed, and a close is never
// undone for a ticket that did not print.

// The closing ticket ("hesapkapamatipi") through "plhsk.txt" on the hall's
// bill printer (Q_Admin.which_port), naming the payment `odemeTipi`.
DocumentPrint hesapkapamatipi(Session &s, const BillSnapshot &bill, const QString &odemeTipi);

// The closing footer ("mali_yazhesapkapat") through "ba.txt" on the hall's
// sheet printer (Q_Admin.which_portad), with the time of printing.
DocumentPrint mali_yazhesapkapat(Session &s, const BillSnapshot &bill, const QString &odemeTipi);

} // namespace jux
