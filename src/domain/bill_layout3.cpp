// Layout 3: 40 columns, currency lines, ends with a feed, the cut and a
// further feed.
#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"
#include "domain/bill_layouts.h"
#include "domain/bill_print.h"
#include "domain/bill_text.h"

namespace jux {

using namespace billLine;
using Formats::money;

const BillLayout &samsung275CG()
{
    static const BillLayout layout = [] {
        BillLayout l;
        l.which_prnt = 3;
        l.routine = QStringLiteral("samsung275CG");
        l.spoolFile = QStringLiteral("juxadisyon.txt");
        l.refusal = kKitchenWaitingText;
        l.captionOpen = PrintMode(0x18);
        l.captionClose = {PrintMode(0x0A)};
        l.heading = [](const BillSnapshot &bill, const BillMoment &m) {
            QStringList h{posLine(bill), QString()};
            if (bill.salon.adisyonyaz)
                h << QStringLiteral("Adisyon: ") + QString::number(bill.adisyon);
            h << dateLine(m.at, QStringLiteral(" "));
            h << waiterLine(bill, false);
            return h;
        };
        l.columnHeader = rollColumnHeader(QStringLiteral("URUN ADI              ADET"), QStringLiteral("TUTAR"));
        l.afterColumnHeader = {kSeparator40};
        l.item = [](const BillLineGroup &g) { return rollItem(g.ReceteAdi, 20, g.Miktar, 3, g.Tutar, 16); };
        l.afterItems = {kSeparator40};
        l.totals = [](const BillSnapshot &bill, const BillMoment &) {
            const TableHeader &h = bill.masahar;
            QStringList t;
            if (h.subtotal != h.total)
                t << field(QStringLiteral("  Ara Toplam     :  "), money(h.total), 20) << kSeparator40;
            if (h.indtotal > 0)
                t << fields(QStringLiteral("  Indirim %"), Formats::picture(h.indpercent, u"#0.00"),
                            Formats::picture(h.indtotal, u"#,##0.##"), 20)
                  << kSeparator40;
            if (h.servpercent > 0)
                t << field(QStringLiteral("  Servis %       :  "), Formats::fieldText(h.servpercent), 20)
                  << kSeparator42;
            t << PrintMode(0x14) << field(QStringLiteral(" GENEL   TOPLAM  : "), money(h.subtotal), 10)
              << PrintMode(0x0A);
            return t;
        };
        l.trailer = [](const BillSnapshot &bill, const BillMoment &) {
            QStringList t;
            if (bill.salon.DVZ)
                t << currencyLines(bill);
            t << thanks() << QString() << QString() << QString() << QString() << FeedBare() << CutTrailer()
              << FeedD3() << QString();
            return t;
        };
        return l;
    }();
    return layout;
}

} // namespace jux
