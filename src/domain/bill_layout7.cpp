// Layout 7: 42 columns with currency lines, two empty lines on top, ends
// with the cut; its printer wants a pause before the spool file is saved
// and before the device is closed.
#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "domain/bill_layouts.h"
#include "domain/bill_print.h"
#include "domain/bill_text.h"

namespace jux {

using namespace billLine;
using Formats::money;

const BillLayout &samsungstp103()
{
    static const BillLayout layout = [] {
        BillLayout l;
        l.which_prnt = 7;
        l.routine = QStringLiteral("samsungstp103");
        l.spoolFile = QStringLiteral("juxadisyon.txt");
        l.refusal = kKitchenWaitingText;
        l.printer = BillPrinter::RollPaused;
        l.captionOpen = PrintMode(0x0B);
        l.captionClose = {PrintMode(0x0A)};
        l.heading = [](const BillSnapshot &bill, const BillMoment &m) {
            return QStringList{QString(), QString()} + posHeading(bill, m, QStringLiteral("   "), true);
        };
        l.columnHeader = rollColumnHeader(QStringLiteral("URUN ADI              ADET"), QStringLiteral("TUTAR"));
        l.afterColumnHeader = {kSeparator42};
        l.item = [](const BillLineGroup &g) { return rollItem(g.ReceteAdi, 20, g.Miktar, 3, g.Tutar, 18); };
        l.afterItems = {kSeparator42};
        l.totals = [](const BillSnapshot &bill, const BillMoment &) {
            const TableHeader &h = bill.masahar;
            QStringList t;
            if (h.subtotal != h.total)
                t << field(QStringLiteral("  Ara Toplam     :  "), money(h.total), 18) << kSeparator42;
            if (h.indtotal > 0)
                t << fields(QStringLiteral("Indirim %"), Formats::picture(h.indpercent, u"#0.00"), money(h.indtotal), 18)
                  << kSeparator42;
            if (h.servpercent > 0)
                t << field(QStringLiteral("Servis %       :  "), Formats::fieldText(h.servpercent), 18)
                  << kSeparator42;
            t << PrintMode(0x14) << field(QStringLiteral("GENEL TOPLAM  : "), money(h.subtotal), 6) << PrintMode(0x0A);
            return t;
        };
        l.trailer = [](const BillSnapshot &bill, const BillMoment &) {
            QStringList t;
            if (bill.salon.DVZ)
                t << currencyLines(bill);
            for (int i = 0; i < 5; ++i)
                t << QStringLiteral(" ");
            t << CutTrailer();
            return t;
        };
        return l;
    }();
    return layout;
}

} // namespace jux
