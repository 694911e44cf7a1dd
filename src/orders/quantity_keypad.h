#pragma once

#include <QString>
#include <optional>

namespace jux {

// The order quantity typed on order entry's keypad (`pnlSonuc`).
namespace QuantityKeypad {

// Longest entry a key still appends to.
constexpr int kLimit = 5;

// The entry after a key press. `pointKey` tells the point key apart from the
// digits whatever the language file made of its caption ("." or ",").
QString press(const QString &entry, const QString &caption, bool pointKey);

// A quantity as typed on the keypad, read by the scale or cut from a label,
// parsed without regard to the machine's locale. The point key may carry a
// comma, so a single comma counts as the decimal point too. A leading sign
// is accepted because scales report one. No value: not a number.
std::optional<double> parse(const QString &text);

} // namespace QuantityKeypad
} // namespace jux
