#pragma once

#include "core/db/database.h"

namespace jux {

// Bill numbers (`BillNumber`) live in the bill register Q_adisyon: the next
// number is the highest one there, on a table, in the fiscal hand-off or in
// the journal plus 1 (so a cancelled bill's number is not given again), and a placeholder row holding only
// the number reserves it until the bill is paid. The register later holds
// several rows of one number (one per payment type), so no unique key can
// guard it; instead the allocation takes a lock that every allocation
// takes, inside the transaction that writes the placeholder, so that two
// terminals can never read the same highest number.

// A new bill number with its placeholder row. Runs in its own transaction,
// or in the caller's when one is open (the number is then reserved for
// the caller until it commits).
qint64 newBillNumber(Database &db);

struct TableBillNumber
{
    qint64 adisyon = 0;   // 0: the table has no header row
    bool yeni = false;    // the number was allocated just now
};

// The bill number of a table: the one its header holds, or a new one written
// into its header. Either way every line of the table carries it afterwards.
// Two terminals billing the same table at once get the same number.
TableBillNumber tableBillNumber(Database &db, const QString &hall, const QString &table);

// A bill number for a part of table `table`'s bill (a split settle) that
// needs its number before it books: the receipt handed to the fiscal
// register carries it. The number stays reserved to the table until a
// settle books it (its register row then names how it was paid), so that
// the table is held while the receipt is with the register and the next
// settle of the table stands on the same number: the table's reservation
// when it has one, else a new number reserved now.
qint64 reserveBillNumber(Database &db, const QString &hall, const QString &table);

// Whether `adisyon` is still reserved to the table, unpaid.
bool billNumberReserved(Database &db, qint64 adisyon, const QString &hall, const QString &table);

} // namespace jux
