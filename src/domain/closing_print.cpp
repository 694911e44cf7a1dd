/*
 * Turns a bill snapshot into its closing ticket or closing footer and prints each on the hall's
 * configured port, with its own spool file and document name.
 */
#include "domain/closing_print.h"

#include "domain/closing_ticket.h"

namespace jux {

DocumentPrint hesapkapamatipi(Session &s, const BillSnapshot &bill, const QString &odemeTipi)
{
    return printDocument(s, ClosingTicket(bill, s.clock->now(), odemeTipi), QStringLiteral("plhsk.txt"),
                         bill.salon.which_port, QStringLiteral("Hesap kapanış fişi"));
}

DocumentPrint mali_yazhesapkapat(Session &s, const BillSnapshot &bill, const QString &odemeTipi)
{
    // The footer is given only the clock's time of day, not the date.
    return printDocument(s, ClosingFooter(s.clock->time(), odemeTipi), QStringLiteral("ba.txt"),
                         bill.salon.which_portad, QStringLiteral("Kapanış bilgisi"));
}

} // namespace jux
