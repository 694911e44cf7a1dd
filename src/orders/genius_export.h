#pragma once

#include "core/session/session.h"
#include "domain/bill_close.h"
#include "domain/bill_snapshot.h"
#include "domain/document_print.h"

#include <QList>
#include <memory>
#include <optional>

namespace jux {

// A bill paid "GENIUS" goes to the Genius3 back office as an open check
// (CHECK_HEADER, ID = the bill number) with one line per priced order line
// (CHECK_LINE), on a table number of Genius3's; Genius3 closes the check
// when it settles it there (FK_TRANSACTION_HEADER set).

// The check of a bill as it was handed over.
struct GeniusCheck
{
    qint64 ID = 0;          // the bill number
    int TABLE_NUM = 0;      // the Genius3 table it is open on
    int lines = 0;          // lines written; their ids end at lastLineId
    qint64 lastLineId = 0;  // Q_IBM_ENT.kasano after the export
};

// Whether bills paid "GENIUS" are handed over: the Genius3 link flag
// (ibmaktar) of the first terminal row, which counts for the restaurant.
bool geniusExportOn(Database &db);

// The discount each line of a check carries, for lines of `totals` in the
// order they are exported: a single line carries the whole discount; else
// each line takes what is left of it, up to its own total, until none is
// left. A line whose total is 0 carries 100, as Genius3 takes it.
QList<double> geniusLineDiscounts(const QList<double> &totals, double indtotal);

// Writes bill `bill` into Genius3 as an open check: a check the bill left
// there before (an earlier attempt) is replaced; its table number is the
// lowest of a check Genius3 has closed (that check's header goes), else
// one above the highest; the lines, largest first, get ids from
// Q_IBM_ENT.kasano on, a line without a unit price none. The table number
// and the ids are taken under the lock of the Q_IBM_ENT row, which is held
// until the check is in Genius3, so that two terminals never get the same.
// Reconnects the Genius3 link (connectGeniusLink) first. Throws DbError
// when anything fails; nothing of the check stays then.
GeniusCheck exportGeniusCheck(Session &s, const BillSnapshot &bill);

// The check of bill `id` and its lines go from Genius3.
void withdrawGeniusCheck(Database &genius, qint64 id);

// The close's step that hands the bill over: on failure the person is told
// that the bill stayed open, and why; `exported` gets the check. A close
// that then books nothing takes the check back.
CloseStep geniusExportStep(const std::shared_ptr<std::optional<GeniusCheck>> &exported);

// The bill the guest takes after the hand-over: layout 1 of `bill`, as the
// close read it, with the transfer block naming `check`'s table, printed
// on the hall's bill printer. A failed printer is told.
DocumentPrint printTransferBill(Session &s, const BillSnapshot &bill, const GeniusCheck &check);

} // namespace jux
