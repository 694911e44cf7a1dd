#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace jux {

// The buyer and the payment as the invoice window holds them.
struct InvoiceBuyer
{
    QString unvan;          // Txtisim
    QString adres;          // txtAdres: printed in two pieces of 35
    QString adres2;         // txtAdres2
    QString vergiDairesi;   // txtMusVd
    QString vergiNo;        // txtMusVdNo
    QString kartNo;         // edtkart
    QString yazi;           // txtTutar: the amount in words
    QDate tarih;            // the date field
    bool krediKarti = false;   // chk1 "Kredi Kartı"
    bool indGoster = false;    // chk2 "Ind. Göster"
};

// A line of the sheet's VAT block: the group or rate as printed, and its
// amount (already rounded as the sheet prints it).
struct InvoiceSheetLine
{
    QString label;
    double amount = 0;
};

// Everything the invoice sheet prints, read once.
struct InvoiceSheetData
{
    InvoiceBuyer buyer;
    QDateTime at;              // the moment of printing: its date and time print
    int counterBase = 8;       // invoiceCounterBase()
    QList<InvoiceSheetLine> groups;   // per invoice group: its net
    QList<InvoiceSheetLine> rates;    // per VAT rate: its VAT
    double indpercent = 0;
    double indtotal = 0;
    double servpercent = 0;
    double servisKuver = 0;    // service and cover amount (edtservis)
    double subtotal = 0;
};

// The line counter before the first group line: 8, less one for each of
// the panel's discount amount, service percentage and cover charge that is
// not zero (numbers, never their display texts).
int invoiceCounterBase(double ind_ed, double servis_ed, double kuvtut_ed);

// The invoice on the hall's pre-printed sheet (`InvoiceSheet`): the buyer
// block with the date and time, the groups' nets, one page break when the
// groups fill the first sheet (the counter at 25 or more), empty lines
// that bring the counter to 26, the discount and service lines, the
// service and cover amount ("Servis ve Kuver") when it is not 0, the VAT
// per rate, and the grand total between its print modes; every amount with
// two decimals, so that the lines add up to the total as printed. One
// entry per printed line.
QStringList InvoiceSheet(const InvoiceSheetData &data);

} // namespace jux
