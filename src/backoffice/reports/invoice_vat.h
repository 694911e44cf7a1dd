#pragma once

#include "core/report/report_data.h"

namespace jux {

class Database;

// The VAT groups of an open table's invoice, read from its lines, their
// products' VAT rates and the header's discount percentage.
//
// Per group, with net(line) = total / (1 + KDV / 100):
//   toplam   = the sum of the lines' totals, as ordered
//   NETFIYAT = sum(net) * (1 - indpercent / 100)
//   kdvsi    = (toplam - sum(net)) * (1 - indpercent / 100)
// so that the nets and the VAT of every group add up to the discounted
// lines: the discount comes off the net and the VAT alike.
//
// Lines whose product is unknown have no rate and are left out.
struct InvoiceVat
{
    // Per VAT rate and invoice group (`fatura`): toplam, kdv, hall_name,
    // masa, indpercent, netfiyat, fatura.
    ReportDataset fatbul;
    // The same with kdvsi.
    ReportDataset kdv_oranlari;
    // The same as printed on the invoice sheet: netfiyat and kdvsi rounded
    // to one decimal.
    ReportDataset MSQuery2;
    // Per VAT rate only, rounded as MSQuery2, without fatura.
    ReportDataset MSQuery3;
};

// Two statements, one per grouping; rows by rate, then by group in Turkish
// order, the same on both engines. Throws DbError.
InvoiceVat readInvoiceVat(Database &db, const QString &hall, const QString &table);

// An amount to one decimal, halves away from zero, as the invoice sheet
// prints its VAT groups.
double roundToTenth(double value);

} // namespace jux
