#pragma once

#include <QtGlobal>

namespace jux {

// An amount in whole cents: amounts that must agree (a payment and the
// bill it pays, a limit and what is charged against it) are compared so,
// never as doubles or texts.
inline qint64 cents(double amount)
{
    return qRound64(amount * 100);
}

// A quantity in thousandths, compared the same way: a stored 0.999999999
// is the 1 the screen shows.
inline qint64 thousandths(double quantity)
{
    return qRound64(quantity * 1000);
}

} // namespace jux
