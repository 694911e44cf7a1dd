#include "orders/quantity_keypad.h"

#include "core/keypad/keypad_entry.h"

#include <QLocale>
#include <QRegularExpression>

namespace jux::QuantityKeypad {

QString press(const QString &entry, const QString &caption, bool pointKey)
{
    const KeypadEntry::Key key = pointKey ? KeypadEntry::Key::Point : KeypadEntry::keyFor(caption);
    return KeypadEntry::press(entry, key, caption, kLimit);
}

std::optional<double> parse(const QString &text)
{
    // Only plain decimals: QLocale would also take exponents and blanks
    // inside, which no keypad, scale or label produces.
    static const QRegularExpression plain(QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$"));
    QString t = text.trimmed();
    if (!plain.match(t).hasMatch())
        return std::nullopt;
    t.replace(u',', u'.');
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace jux::QuantityKeypad
