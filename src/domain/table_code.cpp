/*
 * Checks a typed code for a new table and returns the first refusal text that applies, or an empty
 * string.
 */
#include "domain/table_code.h"

namespace jux {

QString newTableCodeRefusal(const QString &code)
{
    const QString c = code.trimmed();
    if (c.isEmpty() || c == QLatin1String("0"))
        return QStringLiteral("Masa kodu boş ya da 0 olamaz.");
    if (c.size() > kTableCodeWidth)
        return QStringLiteral("Masa kodu en çok %1 karakter olabilir.").arg(kTableCodeWidth);
    // Tabs, newlines and other control characters are refused; spaces inside the code pass.
    for (const QChar ch : c) {
        if (ch.category() == QChar::Other_Control)
            return QStringLiteral("Masa kodu yalnızca harf, rakam ve işaretlerden oluşabilir.");
    }
    return QString();
}

} // namespace jux
