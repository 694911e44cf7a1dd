/*
 * Builds one department's kitchen ticket as a list of print lines: a header in one print mode, a
 * waiter, time and pax line in another, then the rows with their notes as "+" lines, blank
 * padding, the cut trailer and page setup. lastPrintOrder carries the last row's print order to
 * the next ticket of the same send, so the dash runs continue across tickets.
 */
#include "mainscreen/kitchen_ticket.h"

#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"
#include "mainscreen/ticket_text.h"

namespace jux {

QStringList KitchenTicket(const KitchenTicketData &d)
{
    const QString dashes(31, u'-');
    QStringList b;
    b << PrintMode(0x30);
    b << tr_harf_cevir(d.pos_ed) + QStringLiteral("   ") + d.masano;
    b << PrintMode(0x10);
    b << QString(9, u' ') + tr_harf_cevir(d.garson) + QStringLiteral("   ") + Formats::timeText(d.saat)
             + QStringLiteral("Pax  ") + Formats::ticketNumber(d.pax);

    // An empty oncekiSira never equals a number, so the first row of the first ticket always gets
    // dashes.
    QString previous = d.oncekiSira;
    for (const KitchenTicketRow &r : d.rows) {
        const QString sira = QString::number(r.articel_id);
        if (sira != previous)
            b << dashes;
        previous = sira;
        b << Formats::ticketNumber(r.adet) + QStringLiteral("  ") + tr_harf_cevir(r.ReceteAdi.left(40));
        for (const QString &piece : notePieces(tr_harf_cevir(r.ozellik)))
            b << QStringLiteral("+ ") + piece;
    }

    for (int i = 0; i < 6; ++i)
        b << QString();
    appendCutTrailer(b);
    b << PageSetup();
    for (int i = 0; i < 4; ++i)
        b << QString();
    return b;
}

QString lastPrintOrder(const KitchenTicketData &d)
{
    // A ticket with no rows passes the previous order on unchanged.
    return d.rows.isEmpty() ? d.oncekiSira : QString::number(d.rows.constLast().articel_id);
}

} // namespace jux
