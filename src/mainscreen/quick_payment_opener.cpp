#include "mainscreen/quick_payment_opener.h"

#include "mainscreen/opener_checks.h"

namespace jux {

bool btncokhizliClick(Session &s, const std::function<void()> &beforeShowing)
{
    WorkingContext &c = s.ctx;
    if (c.masano.trimmed().isEmpty())
        return false;
    OpenerSteps steps;
    steps.prepaidHall = false;
    const OpenerCheck check = openerChecks(s, steps);
    // The window pays the table as it stands now, not as the panel last
    // showed it.
    showTable(c, check.table);
    if (check.stop != OpenerStop::None || paymentPasswordRefused(s))
        return false;
    if (beforeShowing)
        beforeShowing();
    s.prompts->quickPayment();
    return true;
}

} // namespace jux
