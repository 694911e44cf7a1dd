#pragma once

#include "core/session/session.h"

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
// person is told which department's printer failed. Reloads the table
// (s.masa_yenile when the window set it) before it returns.
KitchenSendResult btnGonderClick(Session &s);

enum class ExpediterOutcome { NothingToPrint, Printed, Failed };

// The expediter copy of the table's queued food rows, printed to
// `devicePath` through "abiyer.txt". Leaves the queue as it is.
ExpediterOutcome abiyer(Session &s, const QString &devicePath);

// The mark a send of this terminal puts into Q_master_delete.gndr while it
// prints a row. Ten characters at most: the column is varchar(10).
QString kitchenClaimMark(const QString &lblpcadi);

} // namespace jux
