#pragma once

#include <QString>
#include <QStringList>

namespace jux::test {

// The password pad's keys that type `code` (digits only), then its OK.
inline QStringList padKeys(const QString &code)
{
    static const QStringList names = {"btnSifir", "btnBir", "btnIki", "btnUc", "btnDort",
                                      "btnBes", "btnAlti", "btnYedi", "btnSekiz", "btnDokuz"};
    QStringList keys;
    for (const QChar c : code)
        keys << names.at(c.digitValue());
    return keys << QStringLiteral("btnGiris");
}

} // namespace jux::test
