#pragma once

#include "core/session/session.h"

namespace jux {

// What a recomputation of a table's totals arrived at. The figures are the
// header's after the call when `written`; otherwise what was computed and
// left unstored.
struct ServisAutoResult
{
    bool found = false;      // the table has a header row
    bool written = false;    // the header was updated
    bool refused = false;    // a negative payable total in a hall with per-product discount
    double total = 0;        // line sum (the stored total for a table without lines)
    double servpercent = 0;  // service percentage in force
    double servis = 0;       // service amount; stored only as its share of subtotal
    double indtotal = 0;     // discount amount
    double subtotal = 0;     // amount payable
};

// Recomputes and stores the totals of the current table (ctx.pos_ed,
// ctx.masano): line sum, service, customer and manual discount, manual
// service and cover charge. Writes Q_master_table only; callers reload the
// panel with masa_yenile afterwards.
ServisAutoResult servis_auto(Session &s);

// The same for the source table of a line transfer (the main screen's
// edtpos and edtumasa), whose header the transfer has already reduced.
ServisAutoResult servis_auto2(Session &s, const QString &hall, const QString &table);

// A printed bill whose payable total a change has moved away from
// `payableBefore` (to the cent) is marked printed no more: every close then
// asks for a new bill, so the guest never pays other than what the bill said.
void unmarkPrintedIfRepriced(Database &db, const QString &hall, const QString &table, double payableBefore);

} // namespace jux
