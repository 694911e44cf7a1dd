// Layout 9: 42 columns in English, the manual discount, the service only
// on terminals that show it, currency and per-VAT lines, and the Genius3
// transfer block.
#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"
#include "domain/bill_layouts.h"
#include "domain/bill_text.h"

namespace jux {

using namespace billLine;

// Built once and shared; which_prnt 9. It spools to its own file and refuses with an English
// warning.
const BillLayout &samsung350termal1()
{
    static const BillLayout layout = [] {
        BillLayout l;
        l.which_prnt = 9;
        l.spoolFile = QStringLiteral("c3501.txt");
        l.refusal = QStringLiteral("Waiting to send  !");
        l.captionOpen = PrintMode(0x1A);
        l.captionClose = {PrintMode(0x14)};
        l.heading = [](const BillSnapshot &bill, const BillMoment &m) {
            const TableHeader &h = bill.masahar;
            // The heading is built here rather than through posHeading: the hall and table on one
            // line, an empty line, then a print-mode line.
            QStringList t{bill.pos_ed + QStringLiteral("   ") + bill.masano, QString(), PrintMode(0x0E)};
            // The invoice-number line appears only when the hall's adisyonyaz flag is set.
            if (bill.salon.adisyonyaz)
                t << QStringLiteral("Invoice No: ") + QString::number(bill.adisyon);
            // The date line joins the header's gelissaat with the moment's date and time.
            return t << QStringLiteral("Date  : ") + h.gelissaat + u' ' + Formats::shortDate(m.at.date())
                            + QStringLiteral("   ") + Formats::timeText(m.at.time())
                     << QStringLiteral("Waiter : ") + tr_harf_cevir(h.waiter)
                     << QStringLiteral("Table : ") + tr_harf_cevir(h.Masa);
        };
        l.customerLabel = QStringLiteral("Customer: ");
        l.addressLabel = QStringLiteral("Adress: ");
        setRollLines(l, QStringLiteral("ITEM              PIECE"), QStringLiteral("AMOUNT"), kSeparator42, 20, 18);
        l.totals.discount = {QStringLiteral("  Discount %"), 22, kSeparator42};
        // The manual discount gets a line of its own, next to the percentage discount.
        l.totals.manualDiscount = {QStringLiteral("  Discount "), 22, kSeparator42};
        // The service line is labelled TAX here, and the next flag prints it only on terminals
        // that show it.
        l.totals.service = {QStringLiteral("TAX %        :  "), 22, kSeparator42};
        l.totals.serviceWhereTerminalShowsIt = true;
        l.totals.grandOpen = 0x14;
        l.totals.grand = {QStringLiteral("   TOTAL  : "), 18, {}};
        l.totals.grandClose = 0x0E;
        l.trailer = [](const BillSnapshot &bill, const BillMoment &m) {
            QStringList t;
            if (bill.salon.DVZ)
                t << currencyLines(bill);
            if (!bill.salon.caption3.isEmpty())
                t << tr_harf_cevir(bill.salon.caption3);
            // With malifis set, an empty line and then the per-VAT lines follow the caption.
            if (bill.salon.malifis)
                t << QString() << vatLines(bill);
            t << QStringLiteral("             THANK YOU");
            // The link flag as the check export reads it: the first terminal's.
            if (m.geniusMark && bill.ilkTerminal.ibmaktar)
                t << geniusTransferBlock(bill);
            // Two empty lines come before the cut line and two after it.
            return t << QString() << QString() << CutTrailer() << QString() << QString();
        };
        return l;
    }();
    return layout;
}

} // namespace jux
