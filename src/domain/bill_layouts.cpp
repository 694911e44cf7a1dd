/*
 * Looks a layout up by which_prnt among the eight listed, returning the first match. Returns
 * nullptr for 1 or any unknown value.
 */
#include "domain/bill_layouts.h"

namespace jux {

const BillLayout *billLayout(int which_prnt)
{
    for (const BillLayout *layout : {&starsp298(), &samsung275CG(), &epsonyazici(), &epsonM225A(), &SAMSUNGSRP372(),
                                     &samsungstp103(), &starSP200(), &samsung350termal1()})
        if (layout->which_prnt == which_prnt)
            return layout;
    return nullptr;
}

} // namespace jux
