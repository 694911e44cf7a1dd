#include "orders/quantity_keypad.h"

#include "core/keypad/keypad_entry.h"
#include "core/keypad/typed_number.h"

namespace jux::QuantityKeypad {

QString press(const QString &entry, const QString &caption, bool pointKey)
{
    const KeypadEntry::Key key = pointKey ? KeypadEntry::Key::Point : KeypadEntry::keyFor(caption);
    return KeypadEntry::press(entry, key, caption, kLimit);
}

std::optional<double> parse(const QString &text)
{
    // Only plain decimals: exponents and blanks inside are no keypad's,
    // scale's or label's.
    return plainNumber(text);
}

} // namespace jux::QuantityKeypad
