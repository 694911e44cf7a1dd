#pragma once

#include "core/db/database.h"
#include "core/session/session.h"
#include "domain/bill_close.h"

#include <QList>
#include <QString>

namespace jux {

// A payment type as quick payment offers it: its name, the register's
// payment code and the register's slot for it.
struct QuickPaymentType
{
    QString odemetipi;
    QString ask_pwd;
    int kasasira = 0;
};

// The payment types quick payment offers (oku): those offered at the point
// of sale, in their order, except customer credit ("KREDI"), the hotel room
// ("OTEL_KREDI") and the Genius3 hand-over ("GENIUS"), which need more than
// one touch.
QList<QuickPaymentType> readQuickPaymentTypes(Database &db);

// One touch on a payment type's card: the current table's whole payable
// total is paid in `odemetipi`. The amount is the header's payable total as
// the close reads it, handed to the fiscal register and booked alike (the
// panel's copy may be stale). Refused while the bill is not marked printed,
// and for a type quick payment does not offer. A customer that names no
// account (a room, a table note) is booked as the walk-in customer.
//
// After the register's answer one transaction writes the cash book, the
// customer ledger, the journal, the stock movements (each row carrying the
// header's discount percentage negated in Vade, and a waste row per recipe
// component with a waste quantity, as it stands) and the bill register and
// frees the table; the closing ticket and the closing footer print after
// the commit when the hall asks for them. A second terminal paying the same
// table finds it closed and is told so.
CloseResult quickPay(Session &s, const QString &odemetipi);

} // namespace jux
