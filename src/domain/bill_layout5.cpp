// Layout 5: 40 columns with the covers, no currency lines, ends with a feed
// and the cut.
#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "domain/bill_layouts.h"
#include "domain/bill_print.h"
#include "domain/bill_text.h"

namespace jux {

using namespace billLine;
using Formats::money;

const BillLayout &epsonM225A()
{
    static const BillLayout layout = [] {
        BillLayout l;
        l.which_prnt = 5;
        l.routine = QStringLiteral("epsonM225A");
        l.spoolFile = QStringLiteral("juxadisyon.txt");
        l.refusal = kKitchenWaitingText;
        l.captionOpen = PrintMode(0x18);
        l.captionClose = {PrintMode(0x0A), PrintMode(0x0C)};
        l.heading = [](const BillSnapshot &bill, const BillMoment &m) {
            return posHeading(bill, m, QStringLiteral("   "), true);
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
                t << fields(QStringLiteral("  Indirim %"), Formats::picture(h.indpercent, u"#0.00"), money(h.indtotal),
                            20)
                  << kSeparator40;
            if (h.servpercent > 0)
                t << field(QStringLiteral("  Servis %       :  "), Formats::fieldText(h.servpercent), 20)
                  << kSeparator42;
            if (h.kuv_tut > 0)
                t << field(QStringLiteral("  Kuver        :  "), Formats::picture(h.kuv_tut, u"#,##0.##"), 20)
                  << kSeparator42;
            t << PrintMode(0x14) << field(QStringLiteral(" GENEL   TOPLAM  : "), money(h.subtotal), 10)
              << PrintMode(0x0A);
            return t;
        };
        l.trailer = [](const BillSnapshot &, const BillMoment &) {
            QStringList t;
            t << thanks() << QString() << QString() << QString() << QString() << FeedBare() << CutTrailer()
              << QString();
            return t;
        };
        return l;
    }();
    return layout;
}

} // namespace jux
