#pragma once

#include "core/session/session.h"
#include "domain/document_print.h"

namespace jux {

enum class OfficialBillOutcome {
    NoTable,          // no current table: nothing happened
    KitchenWaiting,   // refused: orders still wait for the kitchen; nothing printed or changed
    Printed,          // the official-bill printer took the document
    PrintFailed,      // it did not: nothing recorded, the person was told which printer
};

struct OfficialBillResult
{
    OfficialBillOutcome outcome = OfficialBillOutcome::NoTable;
    DocumentPrint print;   // the official-bill printer and what it did, once printing was tried
    bool baslik = false;   // the incremental form's heading was printed now
    int satir = 0;         // order lines put on the incremental form now
    int iade = 0;          // refunded lines put on the incremental form now
};

// "M / A": the incremental official bill of the current table through
// "ma.txt" on the hall's official-bill printer (Q_Admin.which_portad). What
// it put on the form (the heading, the lines, the refunds) is recorded
// together, and only once the printer took the document, so that a failed
// print leaves everything to print again.
OfficialBillResult btnCClick(Session &s);

// "A": the full official bill of the current table through "mayaz.txt" on
// the hall's official-bill printer, asking for a second form where the
// lines fill the first. Records nothing; reloads the table.
OfficialBillResult btnresmiadisyonClick(Session &s);

} // namespace jux
