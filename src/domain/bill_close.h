#pragma once

#include "core/session/session.h"
#include "domain/bill_snapshot.h"
#include "domain/booking.h"
#include "domain/document_print.h"
#include "domain/fiscal_handoff.h"
#include "domain/table_reset.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace jux {

// Closing the current table (ctx.pos_ed, ctx.masano), shared by every way of
// paying or writing off a bill. A close runs in two steps:
//
//   CloseStart start = beginClose(s);          // the bill read once, the common checks
//   if (!start) return CloseResult{start.stop};
//   ... the close's own checks and questions, from *start.bill ...
//   return finishClose(s, *start.bill, plan);  // register, one transaction, documents
//
// Everything that asks a person comes before the table is claimed, the
// fiscal register's own questions (the receipt limit, the buyer's tax
// number) included. The claim is taken by one conditional statement in the
// transaction that writes the receipt's rows for the register, after
// checking that the table is still the bill read at the start; it is
// renewed while the register prints, so a live close never loses it and a
// stale one never hands anything over.
//
// The receipt is the record. From the hand-off until a close books it the
// receipt is with the register, and no terminal changes the table
// (claimTableForChange refuses). A later close of the bill withdraws a
// receipt the register never answered, or stands on the printed one: it is
// booked only by a close that would hand over the same receipt (items,
// payment types and amounts); any other close is refused, naming what the
// register printed. After the register's answer one transaction checks
// that the table is still the bill and writes every row of the close. The
// closing documents are printed from the bill read at the start, after the
// commit: a printer that fails is told, never a reason to undo the close.

enum class CloseOutcome {
    NoTable,           // no current table, or it has no header row: nothing happened
    NegativeTotal,     // the payable total is negative: silent stop
    PriceMissing,      // a line without its price: "FIYAT GIRISI YAPINIZ"
    NotPrinted,        // the bill is not marked printed now: told to print it again
    AlreadyClosed,     // the bill has been closed already (another terminal): told
    BeingPaid,         // another terminal is closing the table right now: nothing handed over, told
    Stopped,           // the close's own checks or questions stopped it
    RegisterRefused,   // the fiscal register refused or failed: told by the hand-off
    ChangedMeanwhile,  // the table changed while the register printed: nothing booked, told
    LimitExceeded,     // the close's own limit no longer held when it booked: nothing booked, told
    ReceiptDiffers,    // the register printed another receipt for the bill: nothing booked, told which close takes it
    ExportFailed,      // the close's step before the booking failed (the Genius3 export): nothing booked, told
    Closed,            // every row written in one transaction
};

// What the common checks ask of the table.
struct CloseChecks
{
    // The bill must be marked printed (adisyaz) with its number: a close
    // takes the amount the guest has seen on paper.
    bool requirePrinted = true;
};

struct CloseStart
{
    CloseOutcome stop = CloseOutcome::NoTable;   // why not, when there is no bill
    std::optional<BillSnapshot> bill;            // the bill to close, read once
    explicit operator bool() const { return bill.has_value(); }
};

// Reads the current table's bill and runs the checks every close shares:
// a table to close, a payable total not below 0, every line priced and,
// when asked, the bill printed and not closed already. Tells the person
// why it stops where the stop has a message.
CloseStart beginClose(Session &s, const CloseChecks &checks = {});

// One payment of the close as the cash book and the customer ledger get it.
struct ClosePayment
{
    PaidAmount paid;        // payment type and amount: the ledger's Borc, the cash book's Alacak
    bool cashBook = true;   // complimentary and non-payable closes take no money in
    bool subeonay = false;  // the payment dialog's mark of a "GENIUS" payment
    LedgerText ledger;      // the ledger rows' texts
};

// A journal row of the close (gunluk).
struct CloseJournal
{
    QString sebep;
    QString urunAdi;
    QString deta;
    double adet = 0;
};

// The closing documents, printed after the commit when the hall asks for
// them (hesapkapanis).
struct ClosingDocuments
{
    QString odemeTipi;      // the payment text they name
    bool ticket = false;    // the closing ticket on the bill printer
    bool footer = false;    // the closing footer on the sheet printer
};

// A step of a close's own on another database (the Genius3 check export),
// between the register's answer and the booking's transaction. `run` tells
// the person why when it fails (false): the close stops, nothing booked.
// When the booking then does not happen, `undo` takes back what `run` wrote.
struct CloseStep
{
    std::function<bool(Session &, const BillSnapshot &)> run;
    std::function<void(Session &)> undo;
};

// What one close hands over, books and prints. Everything is the caller's,
// so that each way of closing keeps its own payment types, amounts, texts
// and movement kind while sharing the order of the work and its guarantees.
struct ClosePlan
{
    // The receipt for the fiscal register; unset: nothing is handed over.
    std::optional<FiscalInputs> fiscal;
    // The receipt's payments when the bill is paid in several types; empty:
    // the register gets the single payment of `fiscal`. Either way what an
    // earlier attempt left in the split goes first.
    QList<FiscalPayment> fiscalSplit;

    QList<ClosePayment> payments;
    QList<CloseJournal> journal;
    // The stock movements; unset: none (the close books its goods itself).
    std::optional<StockRows> stock = StockRows{};
    // The bill register's rows from the bookings; unset: one entry per
    // payment with its type and amount, the bill's discount and service on
    // the last one. One entry completes the bill's rows; several replace them.
    std::function<QList<RegisterEntry>(const Booking &)> registerEntries;
    // Rows of the close's own, written in the same transaction before the
    // table is reset.
    std::function<void(Session &, const Booking &)> ownRows;
    // A close whose own rows rest on reads of their own starts them here,
    // in the booking's transaction together with its first read of the
    // table (one round trip in a pipeline), and returns what writes the
    // rows, in place of `ownRows`, looking at those reads first. What it
    // returns ends with the transaction, and the reads with it.
    std::function<std::function<void(Session &, const Booking &)>(Session &)> ownReads;
    // A limit of the close's own settled in its transaction before anything
    // is written: a credit or a budget raised by one conditional statement
    // only while it stays within its limit, so that two terminals cannot
    // both spend its last part. False refuses the close (LimitExceeded):
    // nothing is booked, and `limitRefused` tells the person once the
    // transaction is over.
    std::function<bool(Session &, const Booking &)> withinLimit;
    std::function<void(Session &)> limitRefused;
    // Freeing the table; unset: the table stays open (a split bill).
    std::optional<TableReset> reset = TableReset{};
    // A close that settles part of the table (a split bill) hands the
    // register a receipt of its own, under the part's own bill number
    // (reserved to the table beforehand, or 0 with no register), with the
    // part's lines, payable and discount; that receipt is the one an
    // earlier attempt is compared with and the one booked. Unset: the
    // table's bill.
    std::optional<PartReceipt> partReceipt;

    ClosingDocuments documents;

    // Run after the register's answer, before the booking's transaction.
    std::optional<CloseStep> beforeBooking;
};

struct CloseResult
{
    CloseOutcome outcome = CloseOutcome::NoTable;
    qint64 adisyon = 0;               // the bill closed
    bool headerDeleted = false;       // the table's header row went with the reset (ad hoc hall)
    QList<DocumentPrint> documents;   // the closing documents tried after the commit
};

// Asks the register's questions, claims the table for this terminal
// (refused while another terminal's close of it runs), checks that it is
// still `bill` and not closed, hands the receipt to the fiscal register (or
// stands on the same receipt printed earlier), runs the close's step before
// the booking, then in one transaction checks again
// that the table is still `bill` (printed when it was, the same number,
// figures and lines, not closed meanwhile), settles the close's own limit
// and writes the cash book, the customer ledger, the journal, the stock
// movements, the bill register, the close's own rows and the table reset;
// then prints the closing documents from `bill`. After a close that freed
// the table the working context has no current table. Call it outside any
// transaction.
CloseResult finishClose(Session &s, const BillSnapshot &bill, const ClosePlan &plan);

// The journal's item text of a close: "P.O.S.: " hall " MasaNo:" table.
QString closeJournalItem(const BillSnapshot &bill);

// What the person is told when the table changed after the close began.
QString changedMeanwhileText();

// What the person is told while another terminal's claim on table `masano`
// holds: until when it holds at most.
QString beingPaidText(const QString &masano, const QDateTime &until);

// How long a terminal's claim on a table it is closing counts: a terminal
// that stopped half way (switched off during the hand-off) holds the table
// no longer than this.
constexpr int kCloseClaimMinutes = 5;

// The bill register's mark of a bill whose table was moved onto another:
// the bill goes on there under the same number, not closed.
inline const QString kTransferIslem = QStringLiteral("Transfer");

// Whether bill `adisyon` has been closed: its register row names how.
bool billClosed(Database &db, qint64 adisyon);

} // namespace jux
