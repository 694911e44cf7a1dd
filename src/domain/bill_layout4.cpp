// Layout 4: a sheet like layout 2 with a shorter first page, the bill
// number and no total before the discount.
#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"
#include "domain/bill_layouts.h"
#include "domain/bill_print.h"

namespace jux {

using namespace billLine;

// Built once, on the first call, as a function-local static, then shared by reference.
// billLayout() hands it out for which_prnt 4.
const BillLayout &epsonyazici()
{
    static const BillLayout layout = [] {
        BillLayout l;
        l.which_prnt = 4;
        l.spoolFile = QStringLiteral("epson.txt");
        l.refusal = kKitchenWaitingText;
        l.printer = BillPrinter::Sheet;
        l.heading = [](const BillSnapshot &bill, const BillMoment &m) {
            // Five empty lines go above the shared heading, so the heading starts lower on the
            // sheet than posHeading alone would put it.
            return QStringList{QString(), QString(), QString(), QString(), QString()}
                + posHeading(bill, m, QStringLiteral("   "), true);
        };
        l.address = false;
        l.columnHeader = sheetColumnHeader();
        l.afterColumnHeader = {kSeparator35};
        l.item = sheetBillItem;
        SheetPaging paging;
        paging.breakAt = 19;
        paging.fillTo = 21;
        paging.pageTotalLabel = QStringLiteral("   Ara Toplam  : ");
        paging.blanksAfterMarker = 6;
        // Lines that open the second sheet: the moment's date and time, the cashier name passed
        // through tr_harf_cevir, then one empty line. The bill itself is not read here.
        paging.secondSheet = [](const BillSnapshot &, const BillMoment &m) {
            return QStringList{QStringLiteral("Tarih/Saat   : ") + Formats::shortDate(m.at.date()) + u'/'
                                   + Formats::timeText(m.at.time()),
                               QStringLiteral("Kasiyer Ismi : ") + tr_harf_cevir(m.cash_ed), QString()};
        };
        l.paging = paging;
        // Layout 2's, without its total line.
        l.totals = starsp298().totals;
        // Clearing the subtotal and its always-print flag together leaves no total line before the
        // discount.
        l.totals.subtotal = {};
        l.totals.subtotalAlways = false;
        // Ends with the feed and the bare escape line, with no cut line.
        l.trailer = [](const BillSnapshot &, const BillMoment &) { return QStringList{Feed5(), EscBare()}; };
        return l;
    }();
    return layout;
}

} // namespace jux
