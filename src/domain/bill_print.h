#pragma once

#include "core/session/session.h"
#include "domain/bill_snapshot.h"
#include "domain/document_print.h"

#include <functional>

namespace jux {

enum class BillPrintOutcome {
    NoTable,           // no current table: nothing happened
    KitchenWaiting,    // refused: orders still wait for the kitchen; nothing printed or changed
    Printed,           // printed and marked printed: the payment buttons open
    PrintFailed,       // the printer did not take it: not marked printed, the person was told
    ChangedMeanwhile,  // printed, but the table changed while it printed: not marked, the person was told
};

struct BillPrintResult
{
    BillPrintOutcome outcome = BillPrintOutcome::NoTable;
    DocumentPrint print;   // the bill printer and what it did, once printing was tried
    qint64 adisyon = 0;    // the bill number printed
    bool reloaded = false; // the table was reloaded after printing
};

// What every bill layout does around its document: refuses with
// `refusal` while orders wait for the kitchen (nothing printed or changed),
// else reads the bill once, has `print` print it, and marks it printed when
// the printer took it and the table is still as read; otherwise tells the
// person why it is not marked. Reloads the table once it tried to print.
BillPrintResult printBill(Session &s, const QString &refusal,
                          const std::function<DocumentPrint(const BillSnapshot &)> &print);

// Bill layout 1 ("samsung350termal") for the current table: refuses while
// orders wait for the kitchen, else reads the bill once, prints it through
// "c350.txt" to the hall's bill printer (Q_Admin.which_port) and marks it
// printed when the printer took it. With ctx.genius_aktarim_isareti set
// (the payment window after a Genius3 transfer) the bill carries the
// transfer block on a terminal linked to Genius3; the mark is set back on
// every way out. Reloads the table once it tried to print.
BillPrintResult samsung350termal(Session &s);

// Marks the table's bill printed (adisyaz) for the state `bill` shows: when
// the header's figures or the lines have changed since it was read (another
// terminal added or repriced a line meanwhile), the bill on paper is not
// the table's and nothing is marked. Returns whether it was marked.
bool markBillPrinted(Database &db, const BillSnapshot &bill);

// Marks the table's bill printed without printing ("Yazdırma").
void setBillPrinted(Database &db, const QString &hall, const QString &table);

// Sets the Genius3 mark (ctx.genius_aktarim_isareti) back when it goes out
// of scope, however the operation holding it ends.
class GeniusMarkReset
{
public:
    explicit GeniusMarkReset(WorkingContext &ctx) : m_ctx(ctx) {}
    ~GeniusMarkReset() { m_ctx.genius_aktarim_isareti = false; }
    GeniusMarkReset(const GeniusMarkReset &) = delete;
    GeniusMarkReset &operator=(const GeniusMarkReset &) = delete;

private:
    WorkingContext &m_ctx;
};

// The warning of a bill asked for while orders wait for the kitchen.
inline const QString kKitchenWaitingText = QStringLiteral("Gönderilmeyi Bekleyen Sparişler Var  !");

} // namespace jux
