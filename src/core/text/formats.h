#pragma once

#include <QDateTime>
#include <QString>

namespace jux {

// Number and date texts as the screens and the printouts show them, in the
// Turkish forms: decimal comma, thousands point, dd.MM.yyyy, HH:mm:ss.
// Keypads type "." and their numbers are parsed with parseKeypadNumber.
namespace Formats {

QString money(double amount);                 // "1.234,50"
QString number(double value, int decimals);   // "12,5" with decimals = 1
QString shortDate(const QDate &d);            // "31.12.2026"
QString timeText(const QTime &t);             // "23:59:01"
QString longDate(const QDate &d);             // "31 Aralık 2026 Perşembe"

// A number typed on a keypad ("12.5"); false when the text is no number.
bool parseKeypadNumber(const QString &text, double *value);

} // namespace Formats
} // namespace jux
