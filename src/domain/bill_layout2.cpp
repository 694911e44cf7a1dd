// Layout 2: a sheet with the totals at its foot, a page total and a second
// sheet when the lines leave no room for them.
#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"
#include "domain/bill_layouts.h"
#include "domain/bill_print.h"
#include "domain/bill_text.h"

namespace jux {

using namespace billLine;
using Formats::money;

const BillLayout &starsp298()
{
    static const BillLayout layout = [] {
        BillLayout l;
        l.which_prnt = 2;
        l.routine = QStringLiteral("starsp298");
        l.spoolFile = QStringLiteral("jads.txt");
        l.refusal = kKitchenWaitingText;
        l.printer = BillPrinter::Sheet;
        l.heading = [](const BillSnapshot &bill, const BillMoment &m) {
            return QStringList{QString(), QString(), QString(), QString(), PrintMode(0x0A), posLine(bill), QString(),
                               dateLine(m.at, QStringLiteral("   ")), waiterLine(bill, true)};
        };
        l.address = false;
        l.columnHeader = sheetColumnHeader();
        l.afterColumnHeader = {QString(), QString(), QString(), QString(), QString()};
        l.item = [](const BillLineGroup &g) { return sheetItem(QString(), g.ReceteAdi, 19, g.Miktar, g.Tutar); };
        SheetPaging paging;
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
        l.totals = [](const BillSnapshot &bill, const BillMoment &) {
            const TableHeader &h = bill.masahar;
            QStringList t{field(QStringLiteral("  Toplam        :  "), money(h.total), 14), kSeparator35};
            t << sheetDiscountAndService(h);
            t << PrintMode(0x11) << field(QStringLiteral("   GENEL   TOPLAM  : "), money(h.subtotal), 20)
              << PrintMode(0x0E) << thanks() << Feed5() << EscBare() << QString();
            return t;
        };
        return l;
    }();
    return layout;
}

} // namespace jux
