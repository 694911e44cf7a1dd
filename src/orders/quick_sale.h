#pragma once

#include "core/session/session.h"
#include "orders/add_line.h"

#include <optional>

namespace jux {

// A product with a quick-sale number (the view Q_FAST_SALE).
struct FastSaleRow
{
    QString KODU;
    QString ADI;
    QString GRUP;
    QString CATEGORY;
    QString DEPARTMENT;
    double SFIYAT = 0;
    double MALIYET = 0;
    double SATNO = 0;
};

// The product whose quick-sale number is `code` (`hizli`). A code that is
// no number, or too long to be one exactly, finds nothing.
std::optional<FastSaleRow> findFastSale(Database &db, const QString &code);

// The quick-sale add (`h_adetClick`): the product at its list price in the
// quantity `h_adet`, without checks, options, portions, daily limit,
// first-line price or cover charge. Its rows are those of every other add
// (queue row, order line with invoice group and waiter, header totals,
// waiter and times, journal row), written in one transaction. The line's
// department and category are the quick-sale row's.
AddLineResult h_adetClick(Session &s, const FastSaleRow &row, const QString &h_adet,
                          const std::optional<EntryHeaderValues> &header, const QDate &tarih);

} // namespace jux
