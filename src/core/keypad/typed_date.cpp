/*
 * Parses typed date or time text into a TypedDate that records the trimmed text, whether it was
 * empty, and whether it parsed. refusal() builds its message from these later. Both readers return
 * early with m_ok still false, so non-empty text that fails any check yields a refused value.
 */
#include "core/keypad/typed_date.h"

#include <QRegularExpression>

namespace jux {

namespace {
constexpr int kShownCharacters = 20;
} // namespace

TypedDate TypedDate::readDate(const QString &text)
{
    TypedDate t;
    t.m_text = text.trimmed();
    t.m_empty = t.m_text.isEmpty();
    if (t.m_empty)
        return t;
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})[./-](\\d{1,2})[./-](\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch m = pattern.match(t.m_text);
    if (!m.hasMatch())
        return t;
    int year = m.captured(3).toInt();
    // Two-digit years fall in 2000–2099: "13.12.26" gives 2026.
    if (m.captured(3).size() == 2)
        year += 2000;
    // The first field is the day and the second the month, so "1.2.2026" is 1 February.
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    // Years before 1900 stand for an emptied field in the date fields.
    if (!d.isValid() || year < 1901)
        return t;
    t.m_ok = true;
    t.m_date = d;
    return t;
}

TypedDate TypedDate::readTime(const QString &text)
{
    TypedDate t;
    t.m_isTime = true;
    t.m_text = text.trimmed();
    t.m_empty = t.m_text.isEmpty();
    if (t.m_empty)
        return t;
    static const QRegularExpression withColons(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    // Tried only when the colon form fails: "2359" gives 23:59:00 and "235901" gives 23:59:01.
    static const QRegularExpression digitsOnly(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2})?$"));
    QRegularExpressionMatch m = withColons.match(t.m_text);
    if (!m.hasMatch())
        m = digitsOnly.match(t.m_text);
    if (!m.hasMatch())
        return t;
    const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (!time.isValid())
        return t;
    t.m_ok = true;
    t.m_time = time;
    return t;
}

QString TypedDate::refusal() const
{
    if (m_ok || m_empty)
        return {};
    QString shown = m_text;
    // A long paste is cut to 20 characters plus an ellipsis, so the message stays short.
    if (shown.size() > kShownCharacters)
        shown = shown.left(kShownCharacters) + QStringLiteral("…");
    return m_isTime ? QStringLiteral("Geçersiz Saat: %1").arg(shown) : QStringLiteral("Geçersiz Tarih: %1").arg(shown);
}

} // namespace jux
