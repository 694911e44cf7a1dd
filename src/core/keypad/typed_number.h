#pragma once

#include <QString>
#include <optional>

namespace jux {

// What a number typed on a pad, a grid or a keypad is for. Each kind has the
// range of the columns it is written into and the unit it is compared in:
// quantities in thousandths, amounts in cents, percentages in thousandths of
// a percent. Within these ranges every unit count, and every product and sum
// of them that a bill forms, is held exactly by a double and by a 64-bit
// integer, so no check can overflow or round its way past its limit.
enum class NumberKind {
    Quantity,    // of a line: ordered, refunded, moved, weighed
    Amount,      // money: prices, discounts, service, cover price, payments
    Percentage,  // a discount's or a service's
    Covers,      // a table's covers: a whole number
};

struct NumberRange
{
    double lowest = 0;
    double highest = 0;
    int decimals = 0;     // the unit compared in: 10^-decimals
    bool whole = false;   // only whole numbers

    // The same range with a narrower bound, for a prompt with a limit of its own.
    NumberRange atMost(double limit) const;
    NumberRange atLeast(double limit) const;
};

NumberRange rangeOf(NumberKind kind);

// A number as a keypad, a scale or a label gives it: digits with at most one
// decimal point ("." or ","), an optional sign, blanks around. Exponents,
// "inf", "nan", thousands points and letters are no number.
std::optional<double> plainNumber(const QString &text);

// A typed text read as a number of a range: refused when it is no plain
// number, not whole where only whole numbers go, or outside the range.
class TypedNumber
{
public:
    enum class Fault { None, NotANumber, NotWhole, TooSmall, TooLarge };

    static TypedNumber read(const QString &text, const NumberRange &range);
    static TypedNumber read(const QString &text, NumberKind kind) { return read(text, rangeOf(kind)); }

    bool ok() const { return m_fault == Fault::None; }
    explicit operator bool() const { return ok(); }
    Fault fault() const { return m_fault; }
    // The number; 0 unless ok().
    double value() const { return m_value; }
    // What the person is told of a refused entry ("Girilen Değer Sayı
    // Değil: 1e308", "Girilen Değer En Fazla 9.999 Olabilir: 99999"); empty
    // when the entry is taken.
    QString refusal() const;

private:
    QString m_text;
    NumberRange m_range;
    Fault m_fault = Fault::NotANumber;
    double m_value = 0;
};

} // namespace jux
