#pragma once

#include <QString>
#include <optional>

namespace jux {

// The number a pad's entry or answer stands for, read the same way on every
// machine: the keypads type "." (a language file may give the key ","), so
// either is the decimal point. nullopt for a text that is no number.
std::optional<double> padNumber(const QString &answer);

} // namespace jux
