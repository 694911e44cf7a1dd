#pragma once

#include "backoffice/reports/report_range.h"
#include "core/report/report_data.h"

#include <QList>
#include <QPair>
#include <QVariant>

namespace jux {

class Database;

// The datasets that the cash reports and the cashier report read over a
// range, one statement each, under the name the caller's template knows
// them by. Rows come in a fixed order, texts in Turkish order, the same on
// both engines. A failing statement raises DbError.
namespace CashDatasets {

// What a dataset reads: its statement (portable SQL whose range is bound by
// bindRange), the values bound besides the range, and the order of its
// rows after the statement's own.
struct Statement
{
    QString sql;
    QList<QPair<QString, QVariant>> values;
    QStringList order;
};

// Several datasets over one range read together, each under its name, in
// the order given: on PostgreSQL every statement is sent before any result
// is looked at (Database::Pipeline), so that all of them cost one round
// trip; on SQLite they run one after the other.
QList<ReportDataset> readTogether(Database &db, const ReportRange &range,
                                  const QList<QPair<Statement, QString>> &statements);

// One dataset read alone, under its name.
ReportDataset readOne(Database &db, const ReportRange &range, const Statement &statement, const QString &name);

// The statements of the datasets, each read alone by readOne or with
// others through readTogether.

// Cash book per cash box and payment type: sums of Borc and Alacak and
// their Bakiye (Alacak - Borc), by box (`kasa`, `kasarapors331`).
Statement perBoxAndType(const ReportRange &range);
// The same for the payment types whose FIS is 0, with `odemetipi` (`msms`).
Statement perBoxAndListedType(const ReportRange &range);
// The same without the payment type "KREDI" (`genrapx`).
Statement perBoxAndTypeWithoutCredit(const ReportRange &range);
// Cash book per payment type (the cashier ticket's cash lines).
Statement perType(const ReportRange &range);

// Bill register: sums of covers charge, covers, discount and service (`kisi`).
Statement coversAndTotals(const ReportRange &range);
// The service sum, 0 when there is none (`sertutlar`).
Statement serviceTotal(const ReportRange &range);
// Takings per hall (`salonni`).
Statement takingsPerHall(const ReportRange &range);
// Bills with a discount (`indra`): the bill, its payment type, cashier,
// date and time, hall and table, amount and discount.
Statement discountedBills(const ReportRange &range);
// Every bill register row, by payment type and cashier (`adisrapor`).
Statement bills(const ReportRange &range);

// Credit sales per cashier and customer, with the discount as `indirim`
// (`krediler`, `genrap1x`).
Statement customerCredit(const ReportRange &range);
// Collections and payments per customer, cash box and payment type
// (`tah-ted`, `genrap32`).
Statement collectionsAndPayments(const ReportRange &range);

// Cash-box rows, every column: expenses (`masraf`, `kasayermas1`),
// collections (`kasayertah`), all rows with their balance (`kasibakiye3`).
Statement expenses(const ReportRange &range);
Statement boxCollections(const ReportRange &range);
Statement boxBalances(const ReportRange &range);

// Products sold, per product and price, with Tutarx = price times quantity
// (`urunler`).
Statement productsSold(const ReportRange &range);
// Product lines of complimentary and non-payable closes (`odenmezrapor`):
// date and time, kind, bill, product, quantity, price and amount.
Statement nonPayableLines(const ReportRange &range);

// Refunds from the journal per waiter, product, reason: selected by the
// journal's date and time within the range (`iades` of the full report) ...
Statement refunds(const ReportRange &range);
// ... or by its date alone, start date to end date, both whole (the ticket).
Statement refundsByDate(const ReportRange &range);
// Cancelled bills (`adsiptal2`).
Statement billCancellations(const ReportRange &range);

// Closed invoices recorded within the range (`fatdet`).
Statement closedInvoices(const ReportRange &range);

} // namespace CashDatasets
} // namespace jux
