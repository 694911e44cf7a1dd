#pragma once

#include "domain/bill_snapshot.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>

namespace jux {

// What a bill prints besides the table itself.
struct BillMoment
{
    QDateTime at;                 // the moment of printing
    QString cash_ed;              // the cashier at this terminal
    bool geniusMark = false;      // printed right after a Genius3 transfer
};

// How a layout's printer takes the document.
enum class BillPrinter {
    Roll,        // SpoolPrint
    RollPaused,  // SpoolPrint with a pause before the spool file is saved and before the device is closed
    Sheet,       // SheetPrint: a pause after every line, a paper prompt at the page-break marker
};

// A part of a layout that depends on the bill: a list of printed lines.
using BillPart = std::function<QStringList(const BillSnapshot &, const BillMoment &)>;

// The single page break and the fill of a sheet document. A line counter
// starts at 6, less one for each of the discount amount, the service
// percentage and the cover charge that is not zero, and grows by one per
// item line. Once all lines are added, a counter at `breakAt` or more ends
// the first sheet (however many sheets the lines would fill): the page
// total (unless the layout has none), the marker, `blanksAfterMarker`
// empty lines, the second sheet's heading, the column header (unless the
// layout has none) and the separator; the counter then reads 13. Empty
// lines bring the counter to `fillTo`, so that the totals land on their
// place on the sheet.
struct SheetPaging
{
    int breakAt = 0;
    int fillTo = 0;
    QString pageTotalLabel;       // followed by the sum of the printed amounts, right-aligned in 12
    int blanksAfterMarker = 0;
    BillPart secondSheet;
};

// A line of a layout's totals: "<label><value right-aligned in width>",
// then its separator. A layout without such a line leaves the label empty.
struct TotalLine
{
    QString label;
    int width = 0;
    QString separator;
};

// The totals of a bill, each line under its condition, and the grand total
// between its two print modes.
struct BillTotals
{
    TotalLine subtotal;                          // total "#,##0.00", when subtotal differs from total
    bool subtotalAlways = false;                 //   or always
    TotalLine discount;                          // indtotal > 0: "<label><indpercent in 5> :  <indtotal>"
    QString discountFormat = QStringLiteral("#,##0.00");
    TotalLine manualDiscount;                    // manindyuz > 0: "<label><manindyuz in 5> :  <manindyuz>"
    TotalLine service;                           // servpercent > 0: its field text
    bool serviceWhereTerminalShowsIt = false;    //   only on a terminal with servisgoster
    TotalLine cover;                             // kuv_tut > 0: "#,##0.##"
    quint8 grandOpen = 0;                        // PrintMode before the grand total
    TotalLine grand;                             // subtotal "#,##0.00", no separator
    quint8 grandClose = 0;                       // PrintMode after it
};

// The total lines of a table with header `h`, printed on `terminal`, as
// `totals` lays them out.
QStringList billTotals(const BillTotals &totals, const TableHeader &h, const TerminalSettings &terminal);

// One bill layout of the family that prints a table as caption block,
// heading, customer block, column header, item lines, totals and trailer.
// Everything a layout's own file holds; billDocument() puts it together.
struct BillLayout
{
    int which_prnt = 0;           // the hall's choice that selects it
    QString spoolFile;
    QString refusal;              // the warning while orders wait for the kitchen
    BillPrinter printer = BillPrinter::Roll;
    bool officialPrinter = false; // prints on the hall's official-bill printer (which_portad)

    // The caption block's control lines; no caption block without `captionOpen`.
    QString captionOpen;
    QStringList captionClose;
    BillPart heading;

    // The customer block, printed only for a customer account: the name
    // after `customerLabel`, and with `address` and the hall's cariadres
    // the phone after `addressLabel` and the address in pieces.
    QString customerLabel = QStringLiteral("Cari Hesap: ");
    QString addressLabel = QStringLiteral("Adres: ");
    bool address = true;

    QString columnHeader;         // none when empty
    QStringList afterColumnHeader;
    std::function<QString(const BillLineGroup &)> item;
    QStringList afterItems;
    std::optional<SheetPaging> paging;
    BillTotals totals;
    BillPart trailer;
};

// The document of `layout` for `bill`, one entry per printed line.
QStringList billDocument(const BillLayout &layout, const BillSnapshot &bill, const BillMoment &moment);

// The separators of the layouts, by their width.
inline const QString kSeparator35 = QStringLiteral("------------------- ---- ----------");
inline const QString kSeparator40 = QStringLiteral("-------------------   ----        ------");
inline const QString kSeparator42 = QStringLiteral("-------------------   ----          ------");
inline const QString kSeparator48 = QStringLiteral("-------------------        ----           ------");

// Pieces the layouts' own files build their parts from.
namespace billLine {

// The sheet documents' column header, 35 columns ending in "TUTAR".
QString sheetColumnHeader();
// "P.O.S. : <hall> Masa: <table>".
QString posLine(const BillSnapshot &bill);
// "Tarih  : <date><separator><time>".
QString dateLine(const QDateTime &at, const QString &separator);
// "Garson : <waiter>", with " Kuver: <covers>" when asked.
QString waiterLine(const BillSnapshot &bill, bool covers);
// The heading most Turkish layouts share: the hall and table, an empty
// line, the bill number when the hall prints it, date and time, the waiter.
QStringList posHeading(const BillSnapshot &bill, const BillMoment &moment, const QString &dateSeparator,
                       bool covers);
// "             Tesekkur Ederiz".
QString thanks();
// Table Lines of a roll layout: the column header (`header` padded to 31,
// `amountLabel` right-aligned in 8) and the separator under it and under
// the items; each item the first `nameWidth` characters of its name, the
// quantity right-aligned in 3 and the amount in `amountWidth`.
void setRollLines(BillLayout &layout, const QString &header, const QString &amountLabel, const QString &separator,
                  int nameWidth, int amountWidth);
// The sheets' items: the first 19 characters of the name, the quantity in
// 4 and the amount in 10.
QString sheetBillItem(const BillLineGroup &g);

} // namespace billLine

// The sheet documents' line counter before the first item line: 6, less
// one for each of the discount amount, the service percentage and the
// cover charge that is not zero, as the panel holds them (numbers, never
// their display texts).
int sheetCounterBase(const TableHeader &h);

} // namespace jux
