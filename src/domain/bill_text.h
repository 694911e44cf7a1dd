#pragma once

#include "domain/bill_snapshot.h"
#include "domain/customer_account.h"
#include "domain/hall_settings.h"

#include <QString>
#include <QStringList>

namespace jux {

// Text pieces that the bills and the closing documents share.

// An address as the bills print it: consecutive pieces of 33 characters
// (1-33, 34-66, ...) of at most its first 250 characters, so eight pieces
// at most, the last one holding characters 232 to 250.
QStringList addressPieces(const QString &adres);

// The customer block of a bill: "<nameLabel><name>", and with the hall's
// `cariadres` "<addressLabel><phone>" followed by the address pieces, each
// as "+ <piece>". Names and address are folded; the phone is printed as it
// is.
QStringList customerBlock(const CustomerAccount &cari, bool cariadres, const QString &nameLabel,
                          const QString &addressLabel);

// The hall's header block: only when `caption1` is not empty, the control
// line `open`, caption1 and caption2 (when not empty) folded, and the
// control lines `close`.
QStringList captionBlock(const HallSettings &salon, const QString &open, const QStringList &close = {});

// A text right-aligned in `width` columns; a longer text is printed whole.
QString rightIn(const QString &text, int width);

// An item line of the roll bills: the first `nameWidth` characters of the
// name, folded and padded to one column more, then the quantity as its
// field text ("2", "1,5") and the amount ("#,##0.00") right-aligned in
// their widths.
QString rollItem(const QString &name, int nameWidth, double quantity, int quantityWidth, double amount,
                 int amountWidth);
// The same with the quantity's text as the document prints it (the split
// receipt prints it as an amount, "1,00").
QString rollItem(const QString &name, int nameWidth, const QString &quantity, int quantityWidth, double amount,
                 int amountWidth);

// An item line of the sheet documents: `prefix`, the first `nameWidth`
// characters of the name, folded, and blanks up to column 19 of the name,
// never more than 15, then " %4s%10s" with the quantity as its field text
// and the amount ("#,##0.00"). The forms' columns start at 19 whatever the prefix.
QString sheetItem(const QString &prefix, const QString &name, int nameWidth, double quantity, double amount);

// The currency lines of a bill, one per rate of the day: the label of the
// currency ("  Eur       : "), a blank and the payable in that currency
// ("#,##0.##") right-aligned in 18. The caller asks the hall's DVZ.
QStringList currencyLines(const BillSnapshot &bill);

// The per-VAT lines of a bill: "<VAT group> = <net amount>". The caller
// asks the hall's malifis.
QStringList vatLines(const BillSnapshot &bill);

// The block a bill printed after a Genius3 transfer carries: the Genius3
// table that took the check.
QStringList geniusTransferBlock(const BillSnapshot &bill);
// The same block for the Genius3 table `ibmMasa`.
QStringList geniusTransferBlock(const QString &ibmMasa);

} // namespace jux
