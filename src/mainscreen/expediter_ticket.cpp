/*
 * Builds the expediter ticket line by line. It prints printer mode codes, then a header with
 * waiter, table, covers, queue number, hall and time. Each food row follows as one dotted line,
 * with its notes underneath. The ticket ends with blank feed lines, the cut trailer, page setup
 * and both drawer pulses.
 */
#include "mainscreen/expediter_ticket.h"

#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"
#include "mainscreen/ticket_text.h"

namespace jux {

QStringList ExpediterTicket(const ExpediterTicketData &d)
{
    // The queue number printed is the first row's QT_ID, or 0 when there are no rows.
    const qint64 sira = d.rows.isEmpty() ? 0 : d.rows.constFirst().QT_ID;
    QStringList b;
    b << PrintMode(0x10);
    b << QStringLiteral("Garson: ") + tr_harf_cevir(d.garson) + QStringLiteral("    Masa:")
             + tr_harf_cevir(d.masano) + QStringLiteral(" pax") + Formats::ticketNumber(d.pax);
    b << PrintMode(0x0E);
    b << QStringLiteral("Sira  :") + QString::number(sira) + QStringLiteral("  P.O.S.:")
             + tr_harf_cevir(d.pos_ed);
    b << QStringLiteral("Tarih Saat:") + Formats::shortDate(d.zaman.date()) + QStringLiteral(" / ")
             + Formats::timeText(d.zaman.time());
    // Heading and item lines are both 40 characters: 8+15+1+16 here, and a 35-wide name, a space
    // and a 4-wide quantity below.
    b << QStringLiteral("URUN ADI") + QString(15, u' ') + u' ' + QStringLiteral("ADET").rightJustified(16);
    b << QStringLiteral("---------------------------       ----");
    for (const ExpediterTicketRow &r : d.rows) {
        b << dottedName(tr_harf_cevir(r.ReceteAdi), 35) + u' ' + Formats::ticketNumber(r.adet).rightJustified(4);
        for (const QString &piece : notePieces(tr_harf_cevir(r.ozellik)))
            b << QStringLiteral("+ ") + piece;
    }
    for (int i = 0; i < 3; ++i)
        b << QString();
    appendCutTrailer(b);
    b << PageSetup();
    for (int i = 0; i < 2; ++i)
        b << QString();
    b << DrawerPulse0() << DrawerPulse1();
    return b;
}

} // namespace jux
