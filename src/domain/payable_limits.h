#pragma once

#include "core/session/task_dialog.h"

#include <optional>

namespace jux {

// The number pad's warning for a discount that reaches the payable
// ("Indirim Tutarı Hatalı "): a bill whose discount outweighs the rest.
TaskDialog discountTooLargeWarning();

// Why a bill adjustment that leaves the payable at `payable` is refused: below
// 0 the discount outweighs the lines, service and covers left (the number
// pad's discount warning); beyond the largest amount the bill could no longer
// be paid or checked to the cent. nullopt when the payable may stand.
std::optional<TaskDialog> payableRefusal(double payable);

// The second half of it alone: an amount of the bill (a cover charge, a
// line's total) beyond the largest amount, told with amountTooLargeWarning.
std::optional<TaskDialog> amountBeyondRange(double amount);
TaskDialog amountTooLargeWarning();

} // namespace jux
