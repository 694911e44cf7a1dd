// Layout 4: a sheet like layout 2 with a shorter first page, the bill
// number and no closing words.
#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"
#include "domain/bill_layouts.h"
#include "domain/bill_print.h"
#include "domain/bill_text.h"

namespace jux {

using namespace billLine;

const BillLayout &epsonyazici()
{
    static const BillLayout layout = [] {
        BillLayout l;
        l.which_prnt = 4;
        l.routine = QStringLiteral("epsonyazici");
        l.spoolFile = QStringLiteral("epson.txt");
        l.refusal = kKitchenWaitingText;
        l.printer = BillPrinter::Sheet;
        l.heading = [](const BillSnapshot &bill, const BillMoment &m) {
            return QStringList{QString(), QString(), QString(), QString(), QString()}
                + posHeading(bill, m, QStringLiteral("   "), true);
        };
        l.address = false;
        l.columnHeader = sheetColumnHeader();
        l.afterColumnHeader = {kSeparator35};
        l.item = [](const BillLineGroup &g) { return sheetItem(QString(), g.ReceteAdi, 19, g.Miktar, g.Tutar); };
        SheetPaging paging;
        paging.breakAt = 19;
        paging.fillTo = 21;
        paging.pageTotalLabel = QStringLiteral("   Ara Toplam  : ");
        paging.blanksAfterMarker = 6;
        paging.secondSheet = [](const BillSnapshot &, const BillMoment &m) {
            return QStringList{QStringLiteral("Tarih/Saat   : ") + Formats::shortDate(m.at.date()) + u'/'
                                   + Formats::timeText(m.at.time()),
                               QStringLiteral("Kasiyer Ismi : ") + tr_harf_cevir(m.cash_ed), QString()};
        };
        l.paging = paging;
        l.totals = [](const BillSnapshot &bill, const BillMoment &) {
            const TableHeader &h = bill.masahar;
            QStringList t = sheetDiscountAndService(h);
            t << PrintMode(0x11) << field(QStringLiteral("   GENEL   TOPLAM  : "), Formats::money(h.subtotal), 20)
              << PrintMode(0x0E) << Feed5() << EscBare();
            return t;
        };
        return l;
    }();
    return layout;
}

} // namespace jux
