// Layout 3: 40 columns, currency lines, ends with a feed, the cut and a
// further feed.
#include "core/printing/control_lines.h"
#include "domain/bill_layouts.h"
#include "domain/bill_print.h"
#include "domain/bill_text.h"

namespace jux {

using namespace billLine;

// Returns layout 3, built once on the first call into a function-local static and returned by
// reference.
const BillLayout &samsung275CG()
{
    static const BillLayout layout = [] {
        BillLayout l;
        l.which_prnt = 3;
        l.spoolFile = QStringLiteral("juxadisyon.txt");
        l.refusal = kKitchenWaitingText;
        l.captionOpen = PrintMode(0x18);
        l.captionClose = {PrintMode(0x0A)};
        l.heading = [](const BillSnapshot &bill, const BillMoment &m) {
            // Gives the same lines as posHeading with a one-space date separator and no covers.
            QStringList h{posLine(bill), QString()};
            if (bill.salon.adisyonyaz)
                h << QStringLiteral("Adisyon: ") + QString::number(bill.adisyon);
            return h << dateLine(m.at, QStringLiteral(" ")) << waiterLine(bill, false);
        };
        // Names get 20 columns and amounts 16; kSeparator40 goes under the column header and under
        // the items.
        setRollLines(l, QStringLiteral("URUN ADI              ADET"), QStringLiteral("TUTAR"), kSeparator40, 20, 16);
        l.totals.subtotal = {QStringLiteral("  Ara Toplam     :  "), 20, kSeparator40};
        l.totals.discount = {QStringLiteral("  Indirim %"), 20, kSeparator40};
        // The discount amount uses "#,##0.##" instead of the default "#,##0.00".
        l.totals.discountFormat = QStringLiteral("#,##0.##");
        l.totals.service = {QStringLiteral("  Servis %       :  "), 20, kSeparator42};
        l.totals.grandOpen = 0x14;
        l.totals.grand = {QStringLiteral(" GENEL   TOPLAM  : "), 10, {}};
        l.totals.grandClose = 0x0A;
        // Currency lines come only with the hall's DVZ. Then the thanks, four blank lines, a feed,
        // the cut and a further feed.
        l.trailer = [](const BillSnapshot &bill, const BillMoment &) {
            QStringList t;
            if (bill.salon.DVZ)
                t << currencyLines(bill);
            return t << thanks() << QString() << QString() << QString() << QString() << FeedBare() << CutTrailer()
                     << FeedD3() << QString();
        };
        return l;
    }();
    return layout;
}

} // namespace jux
