// Layout 7: 42 columns with currency lines, two empty lines on top, ends
// with the cut; its printer wants a pause before the spool file is saved
// and before the device is closed.
#include "core/printing/control_lines.h"
#include "domain/bill_layouts.h"
#include "domain/bill_print.h"
#include "domain/bill_text.h"

namespace jux {

using namespace billLine;

const BillLayout &samsungstp103()
{
    static const BillLayout layout = [] {
        BillLayout l;
        l.which_prnt = 7;
        l.spoolFile = QStringLiteral("juxadisyon.txt");
        l.refusal = kKitchenWaitingText;
        l.printer = BillPrinter::RollPaused;
        l.captionOpen = PrintMode(0x0B);
        l.captionClose = {PrintMode(0x0A)};
        l.heading = [](const BillSnapshot &bill, const BillMoment &m) {
            return QStringList{QString(), QString()} + posHeading(bill, m, QStringLiteral("   "), true);
        };
        setRollLines(l, QStringLiteral("URUN ADI              ADET"), QStringLiteral("TUTAR"), kSeparator42, 20, 18);
        l.totals.subtotal = {QStringLiteral("  Ara Toplam     :  "), 18, kSeparator42};
        l.totals.discount = {QStringLiteral("Indirim %"), 18, kSeparator42};
        l.totals.service = {QStringLiteral("Servis %       :  "), 18, kSeparator42};
        l.totals.grandOpen = 0x14;
        l.totals.grand = {QStringLiteral("GENEL TOPLAM  : "), 6, {}};
        l.totals.grandClose = 0x0A;
        l.trailer = [](const BillSnapshot &bill, const BillMoment &) {
            QStringList t;
            if (bill.salon.DVZ)
                t << currencyLines(bill);
            for (int i = 0; i < 5; ++i)
                t << QStringLiteral(" ");
            return t << CutTrailer();
        };
        return l;
    }();
    return layout;
}

} // namespace jux
