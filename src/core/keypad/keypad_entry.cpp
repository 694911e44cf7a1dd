/*
 * Pure string functions that map keypad buttons to keys and build or shorten an entry. The caller
 * keeps the entry and passes it back in with each press.
 */
#include "core/keypad/keypad_entry.h"

namespace jux::KeypadEntry {

Key keyFor(const QString &caption)
{
    if (caption == QLatin1String("0"))
        return Key::Zero;
    if (caption == QLatin1String("00"))
        return Key::DoubleZero;
    if (caption == QLatin1String("."))
        return Key::Point;
    return Key::Digit;
}

Key keyNamed(const QString &objectName)
{
    if (objectName == QLatin1String("btnSifir"))
        return Key::Zero;
    if (objectName == QLatin1String("btnSifir1"))
        return Key::DoubleZero;
    if (objectName == QLatin1String("btnNokta"))
        return Key::Point;
    return Key::Digit;
}

QString press(const QString &entry, Key key, const QString &caption, int limit)
{
    QString e = entry.isEmpty() ? QStringLiteral("0") : entry;
    if (e.endsWith(u',') && key == Key::Point)
        return e;
    if (e == QLatin1String("0")) {
        if (key == Key::Zero)
            return e;
        if (key != Key::Point)
            e.clear();
    }
    // The limit is checked before appending, so with limit 4 the entry "123" plus "00" gives
    // "12300".
    if (e.size() < limit)
        e += caption;
    return e;
}

QString backspace(const QString &entry)
{
    if (entry == QLatin1String("0"))
        return entry;
    QString e = entry;
    e.chop(1);
    // "12" becomes "1", then "1" becomes "0" rather than empty.
    return e.isEmpty() ? QStringLiteral("0") : e;
}

} // namespace jux::KeypadEntry
