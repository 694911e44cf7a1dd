// Layout 6: 48 columns with cover and currency lines, ends with a feed and
// the cut.
#include "core/printing/control_lines.h"
#include "domain/bill_layouts.h"
#include "domain/bill_print.h"
#include "domain/bill_text.h"

namespace jux {

using namespace billLine;

// Built once, on the first call, and shared by reference. which_prnt 6 selects it in billLayout().
const BillLayout &SAMSUNGSRP372()
{
    static const BillLayout layout = [] {
        BillLayout l;
        l.which_prnt = 6;
        l.spoolFile = QStringLiteral("juxadisyon.txt");
        l.refusal = kKitchenWaitingText;
        l.captionOpen = PrintMode(0x1A);
        l.captionClose = {PrintMode(0x0E)};
        l.heading = [](const BillSnapshot &bill, const BillMoment &m) {
            return posHeading(bill, m, QStringLiteral("   "), false);
        };
        setRollLines(l, QStringLiteral("URUN ADI                   ADET"), QStringLiteral("           TUTAR"),
                     kSeparator48, 25, 18);
        // The totals are set field by field rather than copied from another layout. Each entry
        // holds a label, a number and the separator drawn with it.
        l.totals.subtotal = {QStringLiteral("  Ara Toplam     :  "), 20, kSeparator40};
        l.totals.discount = {QStringLiteral("  Indirim %"), 24, kSeparator48};
        l.totals.service = {QStringLiteral("  Servis %       :  "), 20, kSeparator42};
        l.totals.cover = {QStringLiteral("  Kuver        :  "), 20, kSeparator42};
        // Only the grand total is wrapped in its own open and close codes, and it carries no
        // separator.
        l.totals.grandOpen = 0x18;
        l.totals.grand = {QStringLiteral("   GENEL   TOPLAM  : "), 18, {}};
        l.totals.grandClose = 0x0E;
        l.trailer = [](const BillSnapshot &bill, const BillMoment &) {
            QStringList t;
            // Currency lines appear only when the hall's DVZ flag is set. The thanks, two empty
            // lines, the feed, the cut and two more empty lines follow in every case.
            if (bill.salon.DVZ)
                t << currencyLines(bill);
            return t << thanks() << QString() << QString() << FeedBare() << CutTrailer() << QString() << QString();
        };
        return l;
    }();
    return layout;
}

} // namespace jux
