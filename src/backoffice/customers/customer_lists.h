#pragma once

#include "backoffice/reports/report_range.h"
#include "core/db/database.h"
#include "core/report/report_data.h"

#include <QString>

namespace jux {

// What the customer windows list and print for one account, each a
// statement with its values bound: the hub's four tabs, the hub's printed
// statement, and the statement window's two reports. Rows come in a fixed
// order, the same on both engines. A failing statement raises DbError.
namespace CustomerLists {

enum class Tab {
    Genel,       // every ledger row of the account, by date
    Ay,          // its ledger per month (Q_CUSTOMER_MONTHLY2)
    AcikFatura,  // its open purchase invoices per month (Q_invoice_open)
    Toplam,      // its ledger per year, without complimentary and non-payable bookings
};

// The tab's statement for `engine`, taking the account code as `:hesno`
// (the yearly totals as `:pmr`, with `:odenmez` and `:ikram`).
QString statement(Tab tab, Engine engine);
// The values the tab's statement takes for the account `hesno`.
QList<QPair<QString, QVariant>> binds(Tab tab, const QString &hesno);
// The tab's rows for the account, as the dataset `name`.
ReportDataset read(Database &db, Tab tab, const QString &hesno, const QString &name);

// The hub's printed statement (template "carihesapdetay"): the "Genel" rows
// as `cariislemdetay`, each with the running balance `bakiye`, and the
// account with its totals as `cariozet`.
ReportData borcBakiye(Database &db, const QString &hesno);

// The customer's bills within the range (template "adisyondoksorgu"): the
// bill register rows charged to the customer name `cari` as `adisdok212a`,
// each with its product lines as the detail `adisdok212b`.
ReportData adisyonlar(Database &db, const ReportRange &range, const QString &cari);

// The account statement within the range (template "carihesapdetay8"): the
// ledger rows as `cariislemdetay2` and the all-time sums of debit and
// credit as `hrestop`.
ReportData extre(Database &db, const ReportRange &range, const QString &hesno);

} // namespace CustomerLists
} // namespace jux
