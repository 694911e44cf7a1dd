/*
 * Builds the warning dialogs for bill amounts that may not stand. payableRefusal tests for a
 * negative payable first, then passes it to amountBeyondRange, which compares it in cents against
 * the largest Amount of the number pad's range.
 */
#include "domain/payable_limits.h"

#include "core/keypad/typed_number.h"
#include "core/text/cents.h"
#include "core/text/formats.h"
#include "domain/dikkat.h"

#include <cmath>

namespace jux {

TaskDialog discountTooLargeWarning()
{
    return dikkat(TaskDialog::Icon::Warning, QStringLiteral("Indirim Tutarı Hatalı "),
                  QStringLiteral("İndirim Tutarı Hatalı"),
                  QStringLiteral("İndirim Tutarı Hatalı Odugu İçin İşlem İptal Edilecek"));
}

std::optional<TaskDialog> payableRefusal(double payable)
{
    // Tested first, so a negative payable gets the discount warning even when its size is also
    // beyond range.
    if (cents(payable) < 0)
        return discountTooLargeWarning();
    return amountBeyondRange(payable);
}

std::optional<TaskDialog> amountBeyondRange(double amount)
{
    const double largest = rangeOf(NumberKind::Amount).highest;
    // NaN or infinity is refused before any comparison, and the bounds are compared in whole cents
    // on both sides of zero.
    if (std::isfinite(amount) && cents(amount) <= cents(largest) && cents(amount) >= -cents(largest))
        return std::nullopt;
    return amountTooLargeWarning();
}

TaskDialog amountTooLargeWarning()
{
    const double largest = rangeOf(NumberKind::Amount).highest;
    return dikkat(TaskDialog::Icon::Warning, QStringLiteral("Hesap Tutarı Çok Büyük "),
                  QStringLiteral("Hesap Tutarı En Fazla %1 Olabilir").arg(Formats::money(largest)),
                  QStringLiteral("Hesap Tutarı Hatalı Olduğu İçin İşlem İptal Edilecek"));
}

} // namespace jux
