#include "orders/weighed_label.h"

#include "core/db/query.h"
#include "core/keypad/typed_number.h"

#include <QRegularExpression>

namespace jux {

namespace {

// A slice with the forgiving bounds of the label layouts in the field:
// a start before the first character counts from the first, a slice past
// the end is cut short.
QString slice(const QString &text, int start1, int length)
{
    if (length <= 0)
        return {};
    const int from = qMax(start1, 1) - 1;
    if (from >= text.size())
        return {};
    return text.mid(from, length);
}

constexpr int kLabelLength = 13;
// Digits a double holds exactly (below 2^53).
constexpr int kExactDigits = 15;

} // namespace

WeighedLabelLayout readWeighedLabelLayout(Database &db)
{
    WeighedLabelLayout l;
    Query q(db, QStringLiteral("SELECT Baslama, stokkodu, kilo, gram, barkodsayisi, ikidbarcode "
                               "FROM Q_Terazi_par ORDER BY T_ID"));
    q.exec();
    if (q.next()) {
        l.Baslama = q.integer(QStringLiteral("Baslama"));
        l.stokkodu = q.integer(QStringLiteral("stokkodu"));
        l.kilo = q.integer(QStringLiteral("kilo"));
        l.gram = q.integer(QStringLiteral("gram"));
        l.barkodsayisi = q.num(QStringLiteral("barkodsayisi"));
        l.ikidbarcode = q.flag(QStringLiteral("ikidbarcode"));
    }
    return l;
}

WeighedLabel cutWeighedLabel(const QString &label, const WeighedLabelLayout &layout)
{
    WeighedLabel w;
    const int start = qMax(layout.Baslama, 1);
    w.code = slice(label, start, layout.stokkodu);
    w.kilograms = slice(label, start + qMax(layout.stokkodu, 0), layout.kilo);
    w.grams = slice(label, start + qMax(layout.stokkodu, 0) + qMax(layout.kilo, 0), layout.gram);
    return w;
}

QStringList twoDimensionalLabels(const QString &scan)
{
    QStringList labels;
    for (int at = 0; scan.size() - at >= kLabelLength; at += kLabelLength)
        labels << scan.mid(at, kLabelLength);
    return labels;
}

std::optional<double> quickSaleNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^([0-9]+)(\\.([0-9]*))?$"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = digits.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    // Barcodes run to 13 digits and more: count what a double can hold, not
    // what a 32-bit integer can.
    QString significant = m.captured(1) + m.captured(3);
    while (significant.size() > 1 && significant.startsWith(u'0'))
        significant.remove(0, 1);
    if (significant.size() > kExactDigits)
        return std::nullopt;
    return plainNumber(t);
}

} // namespace jux
