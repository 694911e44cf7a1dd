#pragma once

#include "core/session/session.h"
#include "domain/bill_close.h"
#include "domain/document_print.h"
#include "orders/payment_rows.h"

#include <QList>
#include <QString>
#include <optional>

namespace jux {

// One row of a split (`sanal`): part or all of one of the table's lines.
struct SplitRow
{
    qint64 id = 0;           // the line's QD_ID
    QString urun;            // the line's name
    double adet = 0;         // quantity taken
    double mal = 0;          // cost taken: the line's cost in proportion
    double fiyat = 0;        // unit price
    double toplam = 0;       // amount taken
    QString kodu;            // product code
    QString department;
    QString waiter;          // the line's own waiter
};

// A split row taking `quantity` of `line`: all of a line of quantity 1 for
// its total, otherwise the unit price times the quantity.
SplitRow splitRowOf(const OrderLine &line, double quantity);

// The sum of the rows' amounts.
double splitSum(const QList<SplitRow> &rows);

// A discount given on a split: the amount the number pad accepted and who
// gave it (the user the password pad accepted, else the cashier).
struct SplitDiscount
{
    double amount = 0;
    QString user;
};

// What "Hesap Al" settles: the rows, the payment type chosen (empty: none
// yet) and the discount given on them.
struct SplitSettle
{
    QList<SplitRow> rows;
    QString odemetipi;
    std::optional<SplitDiscount> discount;
};

// The payable of a split: its sum less its discount.
double splitPayable(const SplitSettle &split);

struct SplitSettleResult
{
    CloseOutcome outcome = CloseOutcome::NoTable;
    qint64 adisyon = 0;                  // the settle's own bill number
    bool freed = false;                  // it took the table's last lines: the table is free
    std::optional<DocumentPrint> receipt; // the split receipt, tried after the commit
};

// The payment types the split bill offers (oku): those offered at the
// point of sale, in their order, except customer credit ("KREDI") and the
// hotel room ("OTEL_KREDI").
QList<PaymentType> readSplitPaymentTypes(Database &db);

// "Hesap Al" of the split bill: settles `split` of the current table
// (working context) as a bill of its own, leaving the table open with the
// rest.
//
// Stops, telling why, without a payment type ("ödeme Tipi Seçiniz"), on a
// payable of 0 ("Tutar Sıfır") or below, for a type no longer offered,
// while the table's own receipt is with the register,
// and when the table no longer holds what the rows take (a line gone, of
// another product or price, or holding less than the quantity taken).
//
// The settle is a close that leaves the table open (bill_close.h): where a
// register is configured it gets the settle's own receipt (its lines, its
// payable, its discount) under the settle's own number, reserved to the
// table beforehand; then one transaction, finding the table still as read,
// takes a new bill number (or books the reserved one) and writes on it the
// bill register row, the cash book row, the hall's ledger row, the journal
// rows (the discount's and "HESAP BÖLME"), the stock movements (the
// discount spread as a whole percentage) and takes the rows off the
// table's lines; the table's totals are recomputed, or, when no line is
// left, the table is freed. A "GENIUS" part goes to Genius3 as a check of
// its own before that transaction where the export is switched on (a
// failed export books nothing), and its receipt names Genius3's table.
// The split receipt ("hesbol.txt") prints on the
// hall's bill printer after the commit; a printer that fails is told.
SplitSettleResult settleSplit(Session &s, const SplitSettle &split);

} // namespace jux
