/*
 * Lowers text with a shared Turkish locale, and tests a prefix by folding both texts the same way
 * first.
 */
#include "core/text/turkish_case.h"

#include <QLocale>

namespace jux {

QString turkishLower(const QString &text)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toLower(text);
}

bool startsWithTurkish(const QString &text, const QString &prefix)
{
    return turkishLower(text).startsWith(turkishLower(prefix));
}

} // namespace jux
