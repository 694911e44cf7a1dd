#pragma once

#include "backoffice/reports/report_range.h"
#include "core/report/report_data.h"
#include "domain/document_print.h"
#include "domain/hall_settings.h"

#include <QDateTime>
#include <QStringList>
#include <optional>

namespace jux {

struct Session;

// What the cashier's day-end ticket prints, read once.
struct CashierTicketData
{
    std::optional<HallSettings> salon; // the current hall's row, when it has one
    QString cash_ed;                   // the logged-in cashier
    ReportRange range;                 // as checked, the end time rule applied
    QDateTime printedAt;
    ReportDataset kisi;                // covers charge, covers, discount, service
    ReportDataset perType;             // cash book per payment type
    ReportDataset sertutlar;           // service sum
    ReportDataset krediler;            // credit sales
    ReportDataset tahted;              // collections and payments
    ReportDataset masraf;              // expenses
    ReportDataset urunler;             // products sold
    ReportDataset iades;               // refunds, by dates alone
    ReportDataset adsiptal2;           // bill cancellations
    ReportDataset odenmezrapor;        // complimentary and non-payable lines
};

// Reads the ticket's data for a checked range: the hall row of the main
// screen's hall (`pos_ed`) and ten datasets, eleven statements whatever
// the amount of data.
CashierTicketData readCashierTicketData(Session &s, const ReportRange &range);

// The day-end ticket as printed lines, control lines included.
QStringList CashierReportTicket(const CashierTicketData &d);

// "Yazıcı": reads, lays out and prints the ticket on the hall's bill
// printer (`which_port`, spool file "genel.txt"), then sets the main
// screen's Enter count back to 0 whether or not the printer took it.
DocumentPrint printCashierReportTicket(Session &s, const ReportRange &range);

} // namespace jux
