#pragma once

#include <QtGlobal>
#include <QtMath>

namespace jux {

// Beyond this a number is no amount or quantity this system keeps: it
// compares as this bound, so that a typed 9999999999999999 or 1e308 stays
// too much instead of wrapping round to a small or negative count.
constexpr double kLargestCounted = 1e14;

inline double boundedForCounting(double value)
{
    if (qIsNaN(value))
        return 0;
    return qBound(-kLargestCounted, value, kLargestCounted);
}

// An amount in whole cents: amounts that must agree (a payment and the
// bill it pays, a limit and what is charged against it) are compared so,
// never as doubles or texts.
inline qint64 cents(double amount)
{
    return qRound64(boundedForCounting(amount) * 100);
}

// A quantity in thousandths, compared the same way: a stored 0.999999999
// is the 1 the screen shows.
inline qint64 thousandths(double quantity)
{
    return qRound64(boundedForCounting(quantity) * 1000);
}

} // namespace jux
