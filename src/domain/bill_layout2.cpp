// Layout 2: a sheet with the totals at its foot, a page total and a second
// sheet when the lines leave no room for them.
#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"
#include "domain/bill_layouts.h"
#include "domain/bill_print.h"

namespace jux {

using namespace billLine;

// Returns layout 2. It is built by the lambda once, on the first call, into a function-local
// static, so every caller shares the same BillLayout.
const BillLayout &starsp298()
{
    static const BillLayout layout = [] {
        BillLayout l;
        l.which_prnt = 2;
        l.spoolFile = QStringLiteral("jads.txt");
        l.refusal = kKitchenWaitingText;
        l.printer = BillPrinter::Sheet;
        // Four empty lines and a print mode come before the hall line. The date uses three spaces,
        // and the waiter line carries the covers.
        l.heading = [](const BillSnapshot &bill, const BillMoment &m) {
            return QStringList{QString(), QString(), QString(), QString(), PrintMode(0x0A), posLine(bill), QString(),
                               dateLine(m.at, QStringLiteral("   ")), waiterLine(bill, true)};
        };
        // With address off, the customer block prints only the name.
        l.address = false;
        l.columnHeader = sheetColumnHeader();
        // Five blank lines stand under the column header instead of a separator.
        l.afterColumnHeader = {QString(), QString(), QString(), QString(), QString()};
        l.item = sheetBillItem;
        SheetPaging paging;
        // With no discount, service or cover, 16 items reach 22 and break. 15 items stay on one
        // sheet, with 21 filled to 25 by 4 blank lines.
        paging.breakAt = 22;
        paging.fillTo = 25;
        paging.pageTotalLabel = QStringLiteral("   Sayfa Toplam  : ");
        paging.blanksAfterMarker = 4;
        paging.secondSheet = [](const BillSnapshot &bill, const BillMoment &m) {
            const TableHeader &h = bill.masahar;
            return QStringList{
                QStringLiteral("Tarih/Saat   : ") + Formats::shortDate(m.at.date()) + QStringLiteral("  / ")
                    + Formats::timeText(m.at.time()),
                QStringLiteral("Kasiyer : ") + tr_harf_cevir(m.cash_ed),
                QStringLiteral("Garson  : ") + tr_harf_cevir(h.waiter) + QStringLiteral("P.O.S:") + bill.pos_ed,
                QStringLiteral("Masa:") + bill.masano + QStringLiteral("--") + h.masaadi, QString()};
        };
        l.paging = paging;
        l.totals.subtotal = {QStringLiteral("  Toplam        :  "), 14, kSeparator35};
        // The total line is printed on every bill, even when it equals the grand total.
        l.totals.subtotalAlways = true;
        l.totals.discount = {QStringLiteral("  Indirim %"), 14, kSeparator35};
        l.totals.service = {QStringLiteral("  Servis %       :  "), 14, kSeparator42};
        l.totals.grandOpen = 0x11;
        // No separator follows the grand total; its value is right-aligned in 20.
        l.totals.grand = {QStringLiteral("   GENEL   TOPLAM  : "), 20, {}};
        l.totals.grandClose = 0x0E;
        l.trailer = [](const BillSnapshot &, const BillMoment &) {
            return QStringList{thanks(), Feed5(), EscBare(), QString()};
        };
        return l;
    }();
    return layout;
}

} // namespace jux
