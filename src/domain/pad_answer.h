#pragma once

#include "core/keypad/typed_number.h"

#include <QString>
#include <optional>

namespace jux {

struct Session;

// A pad's answer read as a number of `range`, checked as the pads check what
// is typed. "0", the answer of a pad closed or refused, reads 0 without a
// word. Any other answer the range refuses (no number, too large, negative
// where nothing negative goes) is told, as the pads tell it, and reads
// nullopt: the operation stops before it computes or writes anything.
std::optional<double> padAnswer(Session &s, const QString &answer, const NumberRange &range);
inline std::optional<double> padAnswer(Session &s, const QString &answer, NumberKind kind)
{
    return padAnswer(s, answer, rangeOf(kind));
}

} // namespace jux
