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
using Formats::money;

const BillLayout &samsung350termal1()
{
    static const BillLayout layout = [] {
        BillLayout l;
        l.which_prnt = 9;
        l.routine = QStringLiteral("samsung350termal1");
        l.spoolFile = QStringLiteral("c3501.txt");
        l.refusal = QStringLiteral("Waiting to send  !");
        l.captionOpen = PrintMode(0x1A);
        l.captionClose = {PrintMode(0x14)};
        l.heading = [](const BillSnapshot &bill, const BillMoment &m) {
            const TableHeader &h = bill.masahar;
            QStringList t{bill.pos_ed + QStringLiteral("   ") + bill.masano, QString(), PrintMode(0x0E)};
            if (bill.salon.adisyonyaz)
                t << QStringLiteral("Invoice No: ") + QString::number(bill.adisyon);
            t << QStringLiteral("Date  : ") + h.gelissaat + u' ' + Formats::shortDate(m.at.date())
                     + QStringLiteral("   ") + Formats::timeText(m.at.time());
            t << QStringLiteral("Waiter : ") + tr_harf_cevir(h.waiter);
            t << QStringLiteral("Table : ") + tr_harf_cevir(h.Masa);
            return t;
        };
        l.customerLabel = QStringLiteral("Customer: ");
        l.addressLabel = QStringLiteral("Adress: ");
        l.columnHeader = rollColumnHeader(QStringLiteral("ITEM              PIECE"), QStringLiteral("AMOUNT"));
        l.afterColumnHeader = {kSeparator42};
        l.item = [](const BillLineGroup &g) { return rollItem(g.ReceteAdi, 20, g.Miktar, 3, g.Tutar, 18); };
        l.afterItems = {kSeparator42};
        l.totals = [](const BillSnapshot &bill, const BillMoment &) {
            const TableHeader &h = bill.masahar;
            QStringList t;
            if (h.indtotal > 0)
                t << fields(QStringLiteral("  Discount %"), Formats::picture(h.indpercent, u"#0.00"), money(h.indtotal),
                            22)
                  << kSeparator42;
            if (h.manindyuz > 0)
                t << fields(QStringLiteral("  Discount "), Formats::picture(h.manindyuz, u"#0.00"), money(h.manindyuz),
                            22)
                  << kSeparator42;
            if (bill.terminal.servisgoster && h.servpercent > 0)
                t << field(QStringLiteral("TAX %        :  "), Formats::fieldText(h.servpercent), 22) << kSeparator42;
            t << PrintMode(0x14) << field(QStringLiteral("   TOTAL  : "), money(h.subtotal), 18) << PrintMode(0x0E);
            return t;
        };
        l.trailer = [](const BillSnapshot &bill, const BillMoment &m) {
            QStringList t;
            if (bill.salon.DVZ)
                t << currencyLines(bill);
            if (!bill.salon.caption3.isEmpty())
                t << tr_harf_cevir(bill.salon.caption3);
            if (bill.salon.malifis)
                t << QString() << vatLines(bill);
            t << QStringLiteral("             THANK YOU");
            // The link flag as the check export reads it: the first terminal's.
            if (m.geniusMark && bill.ilkTerminal.ibmaktar)
                t << geniusTransferBlock(bill);
            t << QString() << QString() << CutTrailer() << QString() << QString();
            return t;
        };
        return l;
    }();
    return layout;
}

} // namespace jux
