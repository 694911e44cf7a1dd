#pragma once

namespace jux {

// Rounds money amounts and percentages to a whole number: the integer part
// by truncation toward zero, plus one when what is left is at least 0.5.
// So halves round up for x >= 0 (2.5 -> 3), while a negative x is only
// truncated (-2.5 and -2.7 -> -2), because its remainder is never positive.
// The computation is done in long double; a caller holding an extended value
// can pass it without first losing digits to double. A decimal the double
// never held is not recovered: 0.285 * 100 is 28.4999... and gives 28.
double yarim_yuvarla(long double x);

} // namespace jux
