#pragma once

#include "backoffice/reports/invoice_sheet.h"
#include "backoffice/reports/invoice_vat.h"
#include "core/report/report_data.h"
#include "core/session/session.h"
#include "domain/customer_account.h"
#include "domain/document_print.h"

#include <optional>

namespace jux {

// What the invoice window shows for the current table of the working
// context when it opens. Reading it writes nothing.
struct InvoiceTable
{
    TableHeader masahar;           // loaded == false: no header row
    QString caption;               // "Fatura Masa No:.. 5 Masa Adı:.. ...  Garson:.. ..."
    // Service and cover: the lines' sum at the header's service
    // percentage, plus its manual service and its cover charge.
    double servisKuver = 0;
    InvoiceVat vat;
    // The table's customer (the working context's cari_ed) when it names an
    // account; none for the walk-in customer or a table note.
    std::optional<CustomerAccount> cari;
};

// Throws DbError.
InvoiceTable readInvoiceTable(Session &s);

// The template's datasets: the one record `frxDBDataset3` (the buyer and
// the totals), `dtys` (the VAT groups, fatbul) and `kdvler` (the VAT
// groups with their VAT, kdv_oranlari).
ReportData invoiceReportData(const InvoiceBuyer &buyer, const InvoiceTable &table);

// The template "Ekran" fills.
inline const QString kInvoiceTemplate = QStringLiteral("invoice");

enum class InvoicePrintOutcome {
    NoTable,          // no current table: nothing happened
    KitchenWaiting,   // refused: orders still wait for the kitchen; nothing printed
    Printed,          // the sheet printer took the invoice
    PrintFailed,      // it did not: the person was told which printer
};

struct InvoicePrintResult
{
    InvoicePrintOutcome outcome = InvoicePrintOutcome::NoTable;
    DocumentPrint print;
};

// "Yazdır": the invoice of the current table for `buyer` on the hall's
// official-bill sheet printer (Q_Admin.which_portad) through "mayaz.txt",
// refused while any department of the table's kitchen queue waits. Marks
// nothing: it may be printed again.
InvoicePrintResult printInvoice(Session &s, const InvoiceBuyer &buyer);

} // namespace jux
