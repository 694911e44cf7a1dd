// Layout 5: 40 columns with the covers, no currency lines, ends with a feed
// and the cut.
#include "core/printing/control_lines.h"
#include "domain/bill_layouts.h"
#include "domain/bill_print.h"

namespace jux {

using namespace billLine;

const BillLayout &epsonM225A()
{
    static const BillLayout layout = [] {
        BillLayout l;
        l.which_prnt = 5;
        l.spoolFile = QStringLiteral("juxadisyon.txt");
        l.refusal = kKitchenWaitingText;
        l.captionOpen = PrintMode(0x18);
        l.captionClose = {PrintMode(0x0A), PrintMode(0x0C)};
        l.heading = [](const BillSnapshot &bill, const BillMoment &m) {
            return posHeading(bill, m, QStringLiteral("   "), true);
        };
        setRollLines(l, QStringLiteral("URUN ADI              ADET"), QStringLiteral("TUTAR"), kSeparator40, 20, 16);
        // Layout 3's, the discount in "#,##0.00", and the cover charge.
        l.totals = samsung275CG().totals;
        l.totals.discountFormat = QStringLiteral("#,##0.00");
        l.totals.cover = {QStringLiteral("  Kuver        :  "), 20, kSeparator42};
        l.trailer = [](const BillSnapshot &, const BillMoment &) {
            QStringList t{thanks(), QString(), QString(), QString(), QString(), FeedBare()};
            return t << CutTrailer() << QString();
        };
        return l;
    }();
    return layout;
}

} // namespace jux
