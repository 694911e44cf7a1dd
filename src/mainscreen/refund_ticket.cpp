#include "mainscreen/refund_ticket.h"

#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"
#include "mainscreen/ticket_text.h"

namespace jux {

QStringList RefundTicket(const RefundTicketData &d)
{
    QStringList b;
    b << PrintMode(0x14);
    b << QStringLiteral("       I A D E / CANCEL   ");
    b << PrintMode(0x10);
    b << QStringLiteral("P.O.S.:") + tr_harf_cevir(d.pos_ed) + QStringLiteral("   ")
             + Formats::shortDate(d.zaman.date()) + QStringLiteral("  ") + Formats::timeText(d.zaman.time());
    b << QStringLiteral("  ") + tr_harf_cevir(d.garson) + QStringLiteral("   ") + d.masano;
    b << QString(29, u'-');
    // The quantity column is a minimum width: a wider quantity pushes the
    // line out rather than losing digits.
    for (const RefundTicketRow &r : d.rows)
        b << dottedName(tr_harf_cevir(r.ReceteAdi), 32) + u' ' + Formats::ticketNumber(r.adet).rightJustified(4);
    for (int i = 0; i < 4; ++i)
        b << QString();
    b << FeedBare();
    appendCutTrailer(b);
    return b;
}

} // namespace jux
