// Layout 8: layout 7's totals under 19-character names, the hall's closing
// words, and no feed or cut at the end.
#include "core/printing/control_lines.h"
#include "core/text/tr_harf_cevir.h"
#include "domain/bill_layouts.h"
#include "domain/bill_print.h"
#include "domain/bill_text.h"

namespace jux {

using namespace billLine;

// Built once, on the first call, and shared; billLayout() returns it for which_prnt 8.
const BillLayout &starSP200()
{
    static const BillLayout layout = [] {
        BillLayout l;
        l.which_prnt = 8;
        l.spoolFile = QStringLiteral("juxadisyon.txt");
        l.refusal = kKitchenWaitingText;
        l.captionOpen = PrintMode(0x14);
        l.captionClose = {PrintMode(0x0E)};
        l.heading = [](const BillSnapshot &bill, const BillMoment &m) {
            return posHeading(bill, m, QStringLiteral("   "), true);
        };
        setRollLines(l, QStringLiteral("URUN ADI              ADET"), QStringLiteral("TUTAR"), kSeparator42, 19, 18);
        // Calling samsungstp103() here builds layout 7 first if it is not built yet, then copies
        // its totals unchanged.
        l.totals = samsungstp103().totals;
        l.trailer = [](const BillSnapshot &bill, const BillMoment &) {
            QStringList t;
            // The trailer has no feed or cut lines. It holds the currency lines when DVZ is set, a
            // fixed thanks line, then the hall's caption3 when that is not empty.
            if (bill.salon.DVZ)
                t << currencyLines(bill);
            t << QStringLiteral("            Tesekkur Ederiz");
            if (!bill.salon.caption3.isEmpty())
                t << tr_harf_cevir(bill.salon.caption3);
            return t;
        };
        return l;
    }();
    return layout;
}

} // namespace jux
