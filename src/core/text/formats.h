#pragma once

#include <QDateTime>
#include <QString>

namespace jux {

// Number and date texts as the screens and the printouts show them, in the
// Turkish forms: decimal comma, thousands point, dd.MM.yyyy, HH:mm:ss.
// Keypads type "." and their numbers are read by TypedNumber (core/keypad).
namespace Formats {

QString money(double amount);                 // "1.234,50"
QString number(double value, int decimals);   // "12,5" with decimals = 1
QString shortDate(const QDate &d);            // "31.12.2026"
QString timeText(const QTime &t);             // "23:59:01"
QString longDate(const QDate &d);             // "31 Aralık 2026 Perşembe"

// A number by one of the picture formats the printouts name: "#,##0.00",
// "#,##0.##", "#,##", "#0.00", "#0.##". A "," in the whole part asks for the
// thousands point; "0" is a digit always printed, "#" one printed only when
// it counts, so "#,##" prints nothing for 0 and "#,##0.##" prints 12 as
// "12". Rounds half away from zero; a value that rounds to 0 has no sign.
QString picture(double value, QStringView pattern);

// A number as a database field shows itself in a text: up to 15
// significant digits, decimal comma, no thousands point ("12,4875",
// "1234,5", "10").
QString fieldText(double value);

// A quantity or cover count as the kitchen's tickets print it: the
// shortest text that gives the number back, decimal comma, no thousands
// point ("2", "1,5", "12345").
QString ticketNumber(double value);

} // namespace Formats
} // namespace jux
