/*
 * Connects a BillLayout to printing. billMoment gathers the clock time, the cashier and the
 * transfer mark, and printLayoutDocument picks the hall's device and the print routine the layout
 * names. printBillLayout places both inside printBill, so the kitchen check, the marking and the
 * reload happen around the document.
 */
#include "domain/bill_layout_print.h"

namespace jux {

BillMoment billMoment(const Session &s)
{
    return BillMoment{s.clock->now(), s.ctx.cash_ed, s.ctx.genius_aktarim_isareti};
}

DocumentPrint printLayoutDocument(Session &s, const BillLayout &layout, const BillSnapshot &bill,
                                  const QStringList &lines, const QString &document)
{
    // officialPrinter selects which_portad; otherwise which_port is used.
    const QString &device = layout.officialPrinter ? bill.salon.which_portad : bill.salon.which_port;
    switch (layout.printer) {
    case BillPrinter::Sheet:
        return printSheetDocument(s, lines, layout.spoolFile, device, document);
    case BillPrinter::RollPaused:
        return printPausedDocument(s, lines, layout.spoolFile, device, document);
    case BillPrinter::Roll:
        break;
    }
    // Roll, and any value the switch does not return on, goes to the plain printDocument.
    return printDocument(s, lines, layout.spoolFile, device, document);
}

BillPrintResult printBillLayout(Session &s, const BillLayout &layout)
{
    // The mark holds until the document is built, whatever happens then.
    GeniusMarkReset reset(s.ctx);
    return printBill(s, layout.refusal, [&](const BillSnapshot &bill) {
        return printLayoutDocument(s, layout, bill, billDocument(layout, bill, billMoment(s)),
                                   QStringLiteral("Adisyon"));
    });
}

} // namespace jux
