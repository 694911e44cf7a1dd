#pragma once

#include "core/printing/spool_print.h"
#include "core/session/session.h"
#include "domain/kitchen_claim.h"

#include <QStringList>

namespace jux {

// What a send did, for the window: which printers took their tickets and
// which did not. The person has already been told about the failures.
struct KitchenSendResult
{
    bool ran = false;              // a table was current
    bool discarded = false;        // "Yazdırma" ticked: the queue was dropped unprinted
    bool expediterPrinted = false;
    bool expediterFailed = false;
    QStringList printed;           // departments whose kitchen ticket reached the printer
    QStringList refundsPrinted;    // departments whose refund ticket reached the printer
    QStringList failed;            // departments whose printer did not take a ticket
    // Departments whose ticket reached the printer but whose rows the
    // database did not take off the queue yet: kept by the connection and
    // settled before this terminal's next send, never printed again.
    QStringList unsettled;
    // Queue rows of the table that another terminal's send is printing
    // (claimed within the last kStaleClaimMinutes); the person is told.
    int claimedElsewhere = 0;
    // A refund ticket went out: the payment buttons (btn1, btnHesapKes,
    // btncokhizli) stay off until the bill has been printed again.
    bool odemeKapat = false;
};

// "Gönder": prints the kitchen queue of the current table (ctx.pos_ed,
// ctx.masano) on the kitchen printers of its departments, then the refund
// tickets, after this terminal's expediter copy (Q_admin_c.abiyer of
// ctx.lblpcadi). Every line of the table counts as sent from now on. With
// ctx.yazdirma set the queue is discarded instead and only the expediter
// copy prints.
//
// A queue row leaves the queue only once its ticket reached the printer;
// the rows of a printer that failed stay queued for the next send, and the
// person is told which department's printer failed. A ticket that reached
// its printer is never printed again: when the database does not take the
// rows off the queue afterwards, the send tries again and then leaves it to
// the connection, which must settle it before this terminal's next send
// claims anything (that send is refused until it does). Reloads the table
// (s.masa_yenile when the window set it) before it returns.
KitchenSendResult btnGonderClick(Session &s);

enum class ExpediterOutcome { NothingToPrint, Printed, Failed };

// The expediter copy of the table's queued food rows, printed to
// `devicePath` through "abiyer.txt". Leaves the queue as it is. `takeable`
// are the claims of the table that the send about to run may take over.
// What became of the print goes into `printed` when given.
ExpediterOutcome abiyer(Session &s, const QString &devicePath, const QStringList &takeable = {},
                        PrintResult *printed = nullptr);

// Claims
// ------
// A send marks the queue rows it is printing by putting its claim mark
// (domain/kitchen_claim.h) into Q_master_delete.gndr, the column's width.
// Rows waiting for a send carry "gonder": a claimed row is one whose gndr
// differs from "gonder". A claim is settled by its send (rows deleted once
// printed, freed when not).

} // namespace jux
