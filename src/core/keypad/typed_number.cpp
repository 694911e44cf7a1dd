#include "core/keypad/typed_number.h"

#include "core/text/formats.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace jux {

namespace {

// 999.999,999: what six quantity digits and the keypad's "00" can reach.
constexpr double kLargestQuantity = 999999.999;
// 999.999.999.999,99: 10^14 cents, well inside what a double holds to the
// cent and far from a 64-bit integer's end, also for a bill's sums.
constexpr double kLargestAmount = 999999999999.99;
// A service may pass 100 %; a discount stops below it at the pad.
constexpr double kLargestPercentage = 1000;
constexpr double kMostCovers = 9999;

// Entries are shown as typed, but a pasted page of text is not.
constexpr qsizetype kShownCharacters = 24;

qint64 unitsOf(double value, int decimals)
{
    return qRound64(value * std::pow(10.0, decimals));
}

QString limitText(double limit, int decimals)
{
    QString pattern = QStringLiteral("#,##0");
    if (decimals > 0)
        pattern += u'.' + QString(decimals, u'#');
    return Formats::picture(limit, pattern);
}

} // namespace

NumberRange NumberRange::atMost(double limit) const
{
    NumberRange r = *this;
    r.highest = qMin(highest, limit);
    return r;
}

NumberRange NumberRange::atLeast(double limit) const
{
    NumberRange r = *this;
    r.lowest = limit;
    return r;
}

NumberRange rangeOf(NumberKind kind)
{
    switch (kind) {
    case NumberKind::Quantity:
        return NumberRange{0.001, kLargestQuantity, 3, false};
    case NumberKind::Amount:
        return NumberRange{0, kLargestAmount, 2, false};
    case NumberKind::Percentage:
        return NumberRange{0, kLargestPercentage, 3, false};
    case NumberKind::Covers:
        return NumberRange{1, kMostCovers, 0, true};
    }
    return {};
}

namespace {

enum class Parsed { Number, NoNumber, Overflow };

Parsed parsePlain(const QString &text, double *value)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$"));
    QString t = text.trimmed();
    if (!plain.match(t).hasMatch())
        return Parsed::NoNumber;
    t.replace(u',', u'.');
    bool ok = false;
    *value = QLocale::c().toDouble(t, &ok);
    // Hundreds of digits: a number still, only far too large for anything.
    if (!ok || !std::isfinite(*value)) {
        *value = t.startsWith(u'-') ? -HUGE_VAL : HUGE_VAL;
        return Parsed::Overflow;
    }
    return Parsed::Number;
}

} // namespace

std::optional<double> plainNumber(const QString &text)
{
    double v = 0;
    if (parsePlain(text, &v) != Parsed::Number)
        return std::nullopt;
    return v;
}

TypedNumber TypedNumber::read(const QString &text, const NumberRange &range)
{
    TypedNumber n;
    n.m_text = text.trimmed();
    n.m_range = range;
    double v = 0;
    if (parsePlain(text, &v) == Parsed::NoNumber)
        return n;
    // Compared in whole units, once the number is known to be small enough
    // for its units to be counted at all.
    if (v > range.highest + 1 || unitsOf(v, range.decimals) > unitsOf(range.highest, range.decimals)) {
        n.m_fault = Fault::TooLarge;
        return n;
    }
    if (v < range.lowest - 1 || unitsOf(v, range.decimals) < unitsOf(range.lowest, range.decimals)) {
        n.m_fault = Fault::TooSmall;
        return n;
    }
    // A count is typed as one: "2." or "2,0" is no whole number's text.
    if (range.whole && (n.m_text.contains(u'.') || n.m_text.contains(u','))) {
        n.m_fault = Fault::NotWhole;
        return n;
    }
    n.m_fault = Fault::None;
    n.m_value = v;
    return n;
}

QString TypedNumber::refusal() const
{
    QString shown = m_text;
    if (shown.size() > kShownCharacters)
        shown = shown.left(kShownCharacters) + QStringLiteral("…");
    switch (m_fault) {
    case Fault::None:
        return {};
    case Fault::NotANumber:
        return QStringLiteral("Girilen Değer Sayı Değil: %1").arg(shown);
    case Fault::NotWhole:
        return QStringLiteral("Girilen Değer Tam Sayı Değil: %1").arg(shown);
    case Fault::TooSmall:
        // A quantity's least is its smallest unit: "more than 0" says it.
        if (m_range.lowest > 0 && unitsOf(m_range.lowest, m_range.decimals) == 1 && !m_range.whole)
            return QStringLiteral("Girilen Değer Sıfırdan Büyük Olmalı: %1").arg(shown);
        if (m_range.lowest == 0)
            return QStringLiteral("Girilen Değer Sıfırdan Küçük Olamaz: %1").arg(shown);
        return QStringLiteral("Girilen Değer En Az %1 Olabilir: %2")
            .arg(limitText(m_range.lowest, m_range.decimals), shown);
    case Fault::TooLarge:
        return QStringLiteral("Girilen Değer En Fazla %1 Olabilir: %2")
            .arg(limitText(m_range.highest, m_range.decimals), shown);
    }
    return {};
}

} // namespace jux
