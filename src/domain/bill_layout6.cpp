// Layout 6: 48 columns with cover and currency lines, ends with a feed and
// the cut.
#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "domain/bill_layouts.h"
#include "domain/bill_print.h"
#include "domain/bill_text.h"

namespace jux {

using namespace billLine;
using Formats::money;

const BillLayout &SAMSUNGSRP372()
{
    static const BillLayout layout = [] {
        BillLayout l;
        l.which_prnt = 6;
        l.routine = QStringLiteral("SAMSUNGSRP372");
        l.spoolFile = QStringLiteral("juxadisyon.txt");
        l.refusal = kKitchenWaitingText;
        l.captionOpen = PrintMode(0x1A);
        l.captionClose = {PrintMode(0x0E)};
        l.heading = [](const BillSnapshot &bill, const BillMoment &m) {
            return posHeading(bill, m, QStringLiteral("   "), false);
        };
        l.columnHeader = rollColumnHeader(QStringLiteral("URUN ADI                   ADET"),
                                          QStringLiteral("           TUTAR"));
        l.afterColumnHeader = {kSeparator48};
        l.item = [](const BillLineGroup &g) { return rollItem(g.ReceteAdi, 25, g.Miktar, 3, g.Tutar, 18); };
        l.afterItems = {kSeparator48};
        l.totals = [](const BillSnapshot &bill, const BillMoment &) {
            const TableHeader &h = bill.masahar;
            QStringList t;
            if (h.subtotal != h.total)
                t << field(QStringLiteral("  Ara Toplam     :  "), money(h.total), 20) << kSeparator40;
            if (h.indtotal > 0)
                t << fields(QStringLiteral("  Indirim %"), Formats::picture(h.indpercent, u"#0.00"), money(h.indtotal),
                            24)
                  << kSeparator48;
            if (h.servpercent > 0)
                t << field(QStringLiteral("  Servis %       :  "), Formats::fieldText(h.servpercent), 20)
                  << kSeparator42;
            if (h.kuv_tut > 0)
                t << field(QStringLiteral("  Kuver        :  "), Formats::picture(h.kuv_tut, u"#,##0.##"), 20)
                  << kSeparator42;
            t << PrintMode(0x18) << field(QStringLiteral("   GENEL   TOPLAM  : "), money(h.subtotal), 18)
              << PrintMode(0x0E);
            return t;
        };
        l.trailer = [](const BillSnapshot &bill, const BillMoment &) {
            QStringList t;
            if (bill.salon.DVZ)
                t << currencyLines(bill);
            t << thanks() << QString() << QString() << FeedBare() << CutTrailer() << QString() << QString();
            return t;
        };
        return l;
    }();
    return layout;
}

} // namespace jux
