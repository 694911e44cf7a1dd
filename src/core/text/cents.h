#pragma once

#include <QString>
#include <QtGlobal>
#include <QtMath>

#include <cmath>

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

// An amount rounded to whole cents, halves away from zero, as the decimal
// it stands for: 148.035, which a double holds as 148.03499999..., gives
// 148.04 as it would on paper, and -0.005 gives -0.01. A table's payable is
// rounded so once, where its totals are worked out, and every close carries
// that amount.
inline double roundedToCents(double amount)
{
    // Fifteen significant digits are all of a decimal that a double keeps:
    // the binary tail beyond them goes before the half is judged.
    const double scaled = QString::number(boundedForCounting(amount) * 100, 'g', 15).toDouble();
    // + 0.0 turns a -0 into 0, so that nothing prints as "-0,00".
    return std::round(scaled) / 100 + 0.0;
}

} // namespace jux
