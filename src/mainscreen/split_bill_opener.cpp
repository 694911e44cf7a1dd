#include "mainscreen/split_bill_opener.h"

#include "mainscreen/opener_checks.h"

namespace jux {

SplitBillOpening btnhesapbolClick(Session &s, const std::function<void()> &beforeShowing)
{
    OpenerSteps steps;
    steps.registerRow = true;
    const OpenerCheck check = openerChecks(s, steps);
    if (check.stop == OpenerStop::RegisterActive)
        return SplitBillOpening::RegisterActive;
    if (s.ctx.masano.trimmed().isEmpty())
        return SplitBillOpening::NoTable;
    // The window splits the table as it stands now, not as the panel last
    // showed it.
    showTable(s.ctx, check.table);
    if (check.stop != OpenerStop::None || paymentPasswordRefused(s))
        return SplitBillOpening::Refused;
    if (beforeShowing)
        beforeShowing();
    s.prompts->splitBill();
    return SplitBillOpening::Shown;
}

} // namespace jux
