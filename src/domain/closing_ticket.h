#pragma once

#include "domain/bill_snapshot.h"

#include <QDateTime>
#include <QStringList>

namespace jux {

// The closing ticket of a paid table on the hall's bill printer: header,
// table, waiter, customer, lines, totals and the payment type, one entry
// per printed line. `at` is the moment of printing, `odemeTipi` the payment
// text the close hands over (printed as it is).
QStringList ClosingTicket(const BillSnapshot &bill, const QDateTime &at, const QString &odemeTipi);

// The closing footer on the hall's sheet printer: the payment type and the
// time of printing under three empty lines.
QStringList ClosingFooter(const QTime &at, const QString &odemeTipi);

} // namespace jux
