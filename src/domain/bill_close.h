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
// Everything that asks a person comes before the fiscal register gets the
// receipt. After the register's answer one transaction checks that the table
// is still the bill read at the start and writes every row of the close; a
// bill closed meanwhile (another terminal, or an earlier attempt) is never
// booked or handed to the register again. The closing documents are printed
// from the bill read at the start, after the commit: a printer that fails is
// told, never a reason to undo the close.

enum class CloseOutcome {
    NoTable,           // no current table, or it has no header row: nothing happened
    NegativeTotal,     // the payable total is negative: silent stop
    PriceMissing,      // a line without its price: "FIYAT GIRISI YAPINIZ"
    NotPrinted,        // the bill is not marked printed now: told to print it again
    AlreadyClosed,     // the bill has been closed already (another terminal): told
    BeingClosed,       // another terminal is closing the bill at this moment: told
    Stopped,           // the close's own checks or questions stopped it
    RegisterRefused,   // the fiscal register refused or failed: told by the hand-off
    ChangedMeanwhile,  // the table changed while the register printed: nothing booked, told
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
    // Freeing the table; unset: the table stays open (a split bill).
    std::optional<TableReset> reset = TableReset{};

    ClosingDocuments documents;
};

struct CloseResult
{
    CloseOutcome outcome = CloseOutcome::NoTable;
    qint64 adisyon = 0;               // the bill closed
    bool headerDeleted = false;       // the table's header row went with the reset (ad hoc hall)
    QList<DocumentPrint> documents;   // the closing documents tried after the commit
};

// Claims the bill against other terminals closing it at the same moment
// (each bill reaches the register once), hands the receipt to the fiscal
// register, then in one transaction checks that the table is still `bill`
// (printed when it was, the same number, figures and lines, not closed
// meanwhile) and writes the cash book, the
// customer ledger, the journal, the stock movements, the bill register, the
// close's own rows and the table reset; then prints the closing documents
// from `bill`. After a close that freed the table the working context has
// no current table. Call it outside any transaction.
CloseResult finishClose(Session &s, const BillSnapshot &bill, const ClosePlan &plan);

// The journal's item text of a close: "P.O.S.: " hall " MasaNo:" table.
QString closeJournalItem(const BillSnapshot &bill);

// Whether bill `adisyon` has been closed: its register row names how.
bool billClosed(Database &db, qint64 adisyon);

} // namespace jux
