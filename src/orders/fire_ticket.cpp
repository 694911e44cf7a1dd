/*
 * Builds the kitchen's course-firing ticket as a list of printer lines: a print mode switch, a
 * "MARS" header with the folded hall name and the table, the product and quantity in a second
 * print mode, then a feed, the cut trailer and blank lines.
 */
#include "orders/fire_ticket.h"

#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"

namespace jux {

QStringList FireTicket(const FireTicketData &d)
{
    QStringList b;
    b << PrintMode(0x10);
    b << QStringLiteral("----MARS----");
    b << QStringLiteral("POS :") + tr_harf_cevir(d.hall_name) + QStringLiteral("  Masa: ") + d.Masa;
    b << PrintMode(0x0E);
    b << d.MADI + QStringLiteral("    Adet:..") + Formats::ticketNumber(d.adet);
    b << QString() << QString();
    b << FeedBare();
    appendCutTrailer(b);
    b << QStringLiteral("-------------");
    b << QString() << QString() << QString();
    return b;
}

} // namespace jux
