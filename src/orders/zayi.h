#pragma once

#include "core/session/session.h"

#include <QDate>

namespace jux {

enum class ZayiOutcome {
    Written,        // the waste row and its recipe rows are booked
    NothingToBook,  // no product chosen, no such product, or no quantity
    Refused,        // the administrator's code was refused or cancelled
};

// "ZAYI": books `quantity` of the chosen product as waste (Q_Items_zayi)
// and its recipe components as stock movements (Q_Items_mov), in one
// transaction, after the password pad has accepted an administrator's code
// (mode 9990). Nothing is asked when there is nothing to book. Writes no
// journal row and does not touch the table.
ZayiOutcome zayi(Session &s, const QString &grup, const QString &urun, const QString &quantity, const QDate &tarih);

} // namespace jux
