#pragma once

#include "backoffice/reports/report_range.h"
#include "core/report/report_data.h"

namespace jux {

class Database;

// The datasets that the cash reports and the cashier report read over a
// range, one statement each, under the name the caller's template knows
// them by. Rows come in a fixed order, texts in Turkish order, the same on
// both engines. A failing statement raises DbError.
namespace CashDatasets {

// Cash book per cash box and payment type: sums of Borc and Alacak and
// their Bakiye (Alacak - Borc), by box (`kasa`, `kasarapors331`).
ReportDataset perBoxAndType(Database &db, const ReportRange &range, const QString &name);
// The same for the payment types whose FIS is 0, with `odemetipi` (`msms`).
ReportDataset perBoxAndListedType(Database &db, const ReportRange &range, const QString &name);
// The same without the payment type "KREDI" (`genrapx`).
ReportDataset perBoxAndTypeWithoutCredit(Database &db, const ReportRange &range, const QString &name);
// Cash book per payment type (the cashier ticket's cash lines).
ReportDataset perType(Database &db, const ReportRange &range, const QString &name);

// Bill register: sums of covers charge, covers, discount and service (`kisi`).
ReportDataset coversAndTotals(Database &db, const ReportRange &range, const QString &name);
// The service sum, 0 when there is none (`sertutlar`).
ReportDataset serviceTotal(Database &db, const ReportRange &range, const QString &name);
// Takings per hall (`salonni`).
ReportDataset takingsPerHall(Database &db, const ReportRange &range, const QString &name);
// Bills with a discount (`indra`).
ReportDataset discountedBills(Database &db, const ReportRange &range, const QString &name);
// Every bill register row, by payment type and cashier (`adisrapor`).
ReportDataset bills(Database &db, const ReportRange &range, const QString &name);

// Credit sales per cashier and customer, with the discount as `indirim`
// (`krediler`, `genrap1x`).
ReportDataset customerCredit(Database &db, const ReportRange &range, const QString &name);
// Collections and payments per customer, cash box and payment type
// (`tah-ted`, `genrap32`).
ReportDataset collectionsAndPayments(Database &db, const ReportRange &range, const QString &name);

// Cash-box rows, every column: expenses (`masraf`, `kasayermas1`),
// collections (`kasayertah`), all rows with their balance (`kasibakiye3`).
ReportDataset expenses(Database &db, const ReportRange &range, const QString &name);
ReportDataset boxCollections(Database &db, const ReportRange &range, const QString &name);
ReportDataset boxBalances(Database &db, const ReportRange &range, const QString &name);

// Products sold, per product and price, with Tutarx = price times quantity
// (`urunler`).
ReportDataset productsSold(Database &db, const ReportRange &range, const QString &name);
// Product lines of complimentary and non-payable closes (`odenmezrapor`).
ReportDataset nonPayableLines(Database &db, const ReportRange &range, const QString &name);

// Refunds from the journal per waiter, product, reason: selected by the
// journal's date and time within the range (`iades` of the full report) ...
ReportDataset refunds(Database &db, const ReportRange &range, const QString &name);
// ... or by its date alone, start date to end date, both whole (the ticket).
ReportDataset refundsByDate(Database &db, const ReportRange &range, const QString &name);
// Cancelled bills (`adsiptal2`).
ReportDataset billCancellations(Database &db, const ReportRange &range, const QString &name);

// Closed invoices recorded within the range (`fatdet`).
ReportDataset closedInvoices(Database &db, const ReportRange &range, const QString &name);

} // namespace CashDatasets
} // namespace jux
