/*
 * Formats numbers and dates through a shared Turkish locale: decimal comma, and the thousands
 * point unless the ungrouped copy is used. picture() takes a different path. It splits the pattern
 * at its first '.', formats the absolute value with Qt's C-locale fixed form, trims and groups the
 * digits by hand, and adds the sign last.
 */
#include "core/text/formats.h"

#include <QLocale>

#include <cmath>

namespace jux::Formats {

namespace {
// Built once on first use and shared by every call; ungrouped() below is the same locale with
// grouping switched off.
const QLocale &turkish()
{
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

// Turkish without the thousands point.
const QLocale &ungrouped()
{
    static const QLocale locale = [] {
        QLocale l(QLocale::Turkish, QLocale::Turkey);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return locale;
}
} // namespace

QString money(double amount)
{
    return turkish().toString(amount, 'f', 2);
}

QString number(double value, int decimals)
{
    return turkish().toString(value, 'f', decimals);
}

QString shortDate(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QString timeText(const QTime &t)
{
    return t.toString(QStringLiteral("HH:mm:ss"));
}

QString longDate(const QDate &d)
{
    return turkish().toString(d, QStringLiteral("d MMMM yyyy dddd"));
}

QString picture(double value, QStringView pattern)
{
    const qsizetype dot = pattern.indexOf(u'.');
    const QStringView wholePart = dot < 0 ? pattern : pattern.left(dot);
    const QStringView fractionPart = dot < 0 ? QStringView() : pattern.mid(dot + 1);
    const bool grouped = wholePart.contains(u',');
    const bool wholeDigitAlways = wholePart.contains(u'0');
    const int mostDecimals = int(fractionPart.size());
    const int fewestDecimals = int(fractionPart.count(u'0'));

    // Qt rounds the exact halves of the fixed form away from zero, as the
    // picture formats do.
    const QString fixed = QString::number(std::abs(value), 'f', mostDecimals);
    // QString::number always writes '.', so with mostDecimals = 2 the text "1234.50" splits into
    // whole "1234" and fraction "50".
    QString whole = mostDecimals > 0 ? fixed.left(fixed.size() - mostDecimals - 1) : fixed;
    QString fraction = mostDecimals > 0 ? fixed.right(mostDecimals) : QString();
    // Zero is judged before any digits are chopped. So -0.004 with "#0.00" gives "0.00" and no
    // minus sign.
    const bool zero = whole == QLatin1String("0") && fraction.count(u'0') == fraction.size();
    // "0" places in the fraction are kept and "#" places are dropped while they are trailing
    // zeros. For example, "#,##0.##" turns "50" into "5".
    while (fraction.size() > fewestDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (whole == QLatin1String("0") && !wholeDigitAlways)
        whole.clear();
    // Points go in every three digits counting from the right. "1234" becomes "1.234", so
    // picture(1234.5, "#,##0.##") gives "1.234,5".
    if (grouped)
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, u'.');

    QString out = whole;
    if (!fraction.isEmpty())
        out += u',' + fraction;
    if (value < 0 && !zero)
        out.prepend(u'-');
    return out;
}

// Fifteen significant digits, so 12.4875 prints as "12,4875" and 10 as "10".
QString fieldText(double value)
{
    return ungrouped().toString(value, 'g', 15);
}

QString ticketNumber(double value)
{
    // Grouping would turn 12345 into "12.345", which a cook reads as twelve.
    return ungrouped().toString(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace jux::Formats
