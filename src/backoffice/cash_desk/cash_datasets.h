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

// Each dataset below is read alone by its function, or with others by its
// statement (fooStatement) through readTogether.

// Cash book per cash box and payment type: sums of Borc and Alacak and
// their Bakiye (Alacak - Borc), by box (`kasa`, `kasarapors331`).
Statement perBoxAndTypeStatement(const ReportRange &range);
ReportDataset perBoxAndType(Database &db, const ReportRange &range, const QString &name);
// The same for the payment types whose FIS is 0, with `odemetipi` (`msms`).
Statement perBoxAndListedTypeStatement(const ReportRange &range);
ReportDataset perBoxAndListedType(Database &db, const ReportRange &range, const QString &name);
// The same without the payment type "KREDI" (`genrapx`).
Statement perBoxAndTypeWithoutCreditStatement(const ReportRange &range);
ReportDataset perBoxAndTypeWithoutCredit(Database &db, const ReportRange &range, const QString &name);
// Cash book per payment type (the cashier ticket's cash lines).
Statement perTypeStatement(const ReportRange &range);
ReportDataset perType(Database &db, const ReportRange &range, const QString &name);

// Bill register: sums of covers charge, covers, discount and service (`kisi`).
Statement coversAndTotalsStatement(const ReportRange &range);
ReportDataset coversAndTotals(Database &db, const ReportRange &range, const QString &name);
// The service sum, 0 when there is none (`sertutlar`).
Statement serviceTotalStatement(const ReportRange &range);
ReportDataset serviceTotal(Database &db, const ReportRange &range, const QString &name);
// Takings per hall (`salonni`).
Statement takingsPerHallStatement(const ReportRange &range);
ReportDataset takingsPerHall(Database &db, const ReportRange &range, const QString &name);
// Bills with a discount (`indra`): the bill, its payment type, cashier,
// date and time, hall and table, amount and discount.
Statement discountedBillsStatement(const ReportRange &range);
ReportDataset discountedBills(Database &db, const ReportRange &range, const QString &name);
// Every bill register row, by payment type and cashier (`adisrapor`).
Statement billsStatement(const ReportRange &range);
ReportDataset bills(Database &db, const ReportRange &range, const QString &name);

// Credit sales per cashier and customer, with the discount as `indirim`
// (`krediler`, `genrap1x`).
Statement customerCreditStatement(const ReportRange &range);
ReportDataset customerCredit(Database &db, const ReportRange &range, const QString &name);
// Collections and payments per customer, cash box and payment type
// (`tah-ted`, `genrap32`).
Statement collectionsAndPaymentsStatement(const ReportRange &range);
ReportDataset collectionsAndPayments(Database &db, const ReportRange &range, const QString &name);

// Cash-box rows, every column: expenses (`masraf`, `kasayermas1`),
// collections (`kasayertah`), all rows with their balance (`kasibakiye3`).
Statement expensesStatement(const ReportRange &range);
ReportDataset expenses(Database &db, const ReportRange &range, const QString &name);
Statement boxCollectionsStatement(const ReportRange &range);
ReportDataset boxCollections(Database &db, const ReportRange &range, const QString &name);
Statement boxBalancesStatement(const ReportRange &range);
ReportDataset boxBalances(Database &db, const ReportRange &range, const QString &name);

// Products sold, per product and price, with Tutarx = price times quantity
// (`urunler`).
Statement productsSoldStatement(const ReportRange &range);
ReportDataset productsSold(Database &db, const ReportRange &range, const QString &name);
// Product lines of complimentary and non-payable closes (`odenmezrapor`):
// date and time, kind, bill, product, quantity, price and amount.
Statement nonPayableLinesStatement(const ReportRange &range);
ReportDataset nonPayableLines(Database &db, const ReportRange &range, const QString &name);

// Refunds from the journal per waiter, product, reason: selected by the
// journal's date and time within the range (`iades` of the full report) ...
Statement refundsStatement(const ReportRange &range);
ReportDataset refunds(Database &db, const ReportRange &range, const QString &name);
// ... or by its date alone, start date to end date, both whole (the ticket).
Statement refundsByDateStatement(const ReportRange &range);
ReportDataset refundsByDate(Database &db, const ReportRange &range, const QString &name);
// Cancelled bills (`adsiptal2`).
Statement billCancellationsStatement(const ReportRange &range);
ReportDataset billCancellations(Database &db, const ReportRange &range, const QString &name);

// Closed invoices recorded within the range (`fatdet`).
Statement closedInvoicesStatement(const ReportRange &range);
ReportDataset closedInvoices(Database &db, const ReportRange &range, const QString &name);

} // namespace CashDatasets
} // namespace jux
