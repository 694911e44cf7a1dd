#include "core/text/formats.h"

#include <QLocale>

namespace jux::Formats {

namespace {
const QLocale &turkish()
{
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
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

bool parseKeypadNumber(const QString &text, double *value)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok && value)
        *value = v;
    return ok;
}

} // namespace jux::Formats
