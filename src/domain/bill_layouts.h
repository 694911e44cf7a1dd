#pragma once

#include "domain/bill_layout.h"

namespace jux {

// The bill layouts besides layout 1, by the hall's which_prnt. Each lives
// in a file of its own (bill_layout<n>.cpp).
const BillLayout &starsp298();          // 2: sheet, "jads.txt"
const BillLayout &samsung275CG();       // 3: 40 columns, "juxadisyon.txt"
const BillLayout &epsonyazici();        // 4: sheet, "epson.txt"
const BillLayout &epsonM225A();         // 5: 40 columns, "juxadisyon.txt"
const BillLayout &SAMSUNGSRP372();      // 6: 48 columns, "juxadisyon.txt"
const BillLayout &samsungstp103();      // 7: 42 columns, "juxadisyon.txt", paused
const BillLayout &starSP200();          // 8: 42 columns, "juxadisyon.txt", no cut
const BillLayout &samsung350termal1();  // 9: 42 columns in English, "c3501.txt"

// The layout of `which_prnt` 2 to 9; none for layout 1, which prints on its
// own, and for any other value.
const BillLayout *billLayout(int which_prnt);

} // namespace jux
