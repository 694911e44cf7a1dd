#pragma once

#include "domain/bill_layout.h"

#include <QList>
#include <QStringList>

namespace jux {

// A line of the table as the official-bill form knows it: an order line
// (Q_master_detay, by QD_ID) or a refunded line (Q_master_detay_MA, by
// MD_ID).
struct OfficialLine
{
    qint64 id = 0;
    QString ReceteAdi;
    double adet = 0;
    double total = 0;
};

// What is on the table's official-bill form already, and what is not yet.
struct OfficialBillForm
{
    bool ma_baslik = false;          // the heading is on the form
    qint64 basilanSatir = 0;         // order lines on the form
    QList<OfficialLine> satirlar;    // order lines not yet on it, in QD_ID order
    qint64 basilanIade = 0;          // refunded lines on the form
    QList<OfficialLine> iadeler;     // refunded lines not yet on it, in MD_ID order
};

// The incremental official bill ("M / A"): one form for a table's visit.
// The heading's eight lines (three empty, four with ten blanks in front and
// the customer line or an empty one) are printed once and left empty on
// later prints; then the lines and refunds not yet on the form, each after
// as many empty lines as the form already holds of them plus one; then,
// once the bill has been printed, the totals.
QStringList IncrementalOfficialBill(const BillSnapshot &bill, const OfficialBillForm &form, const BillMoment &moment);

// The full official bill ("A"): the whole table on forms of the hall's
// official-bill printer, with one page break.
const BillLayout &officialBillLayout();

} // namespace jux
