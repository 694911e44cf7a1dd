/*
 * Builds the printer lines for closed-bill tickets: a reprint for the bill printer and a
 * cancellation notice for kitchen printers. Both share one ending, the grand total, blank lines
 * and the cut trailer, with PrintMode entries between sections changing the printer mode.
 */
#include "orders/closed_bill_tickets.h"

#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"
#include "domain/bill_text.h"

namespace jux {

namespace {

QString grandTotal(const ClosedBillTicketData &bill)
{
    // The amount is right-aligned in an 18-character field after the label.
    return QStringLiteral("   GENEL   TOPLAM  : ") + rightIn(Formats::money(bill.tutar), 18);
}

// The end the two tickets share.
void appendEnd(QStringList &b, const ClosedBillTicketData &bill)
{
    b << PrintMode(0x14);
    b << grandTotal(bill);
    b << PrintMode(0x0E);
    b << QString() << QString();
    appendCutTrailer(b);
    // The blank lines after the cut trailer feed paper past the cut.
    b << QString() << QString();
}

} // namespace

QStringList BillReprint(const ClosedBillTicketData &bill)
{
    QStringList b;
    b << bill.hall_name + QStringLiteral("   ") + bill.masa;
    b << QString();
    b << PrintMode(0x0E);
    b << QStringLiteral("Tarih  : ") + Formats::shortDate(bill.tarih);
    b << QStringLiteral("Garson : ") + tr_harf_cevir(bill.garson);
    // The name is text, never a format: a "%" in it prints as itself.
    for (const ClosedBillTicketData::Line &l : bill.lines)
        b << tr_harf_cevir(l.StokAdi.left(20)).leftJustified(21, u' ') + rightIn(Formats::fieldText(l.Adet), 3)
                 + rightIn(Formats::money(l.Tutar), 18);
    appendEnd(b, bill);
    return b;
}

QStringList BillCancelTicket(const ClosedBillTicketData &bill)
{
    QStringList b;
    b << PrintMode(0x1A);
    b << QStringLiteral("ADISYON IPTAL");
    b << PrintMode(0x14);
    b << bill.hall_name + QStringLiteral("   ") + bill.masa;
    b << QString();
    b << PrintMode(0x0E);
    b << QStringLiteral("Tarih  : ") + Formats::shortDate(bill.tarih);
    for (const ClosedBillTicketData::Line &l : bill.lines)
        b << tr_harf_cevir(l.StokAdi.left(35)).leftJustified(35, u' ') + u' ' + Formats::fieldText(l.Adet);
    appendEnd(b, bill);
    return b;
}

} // namespace jux
