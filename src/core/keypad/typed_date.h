#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace jux {

// A date or time a person typed or chose: "13.12.2026" (also "13.12.26",
// "1.2.2026", "13/12/2026") and "23:59:01" (also "23:59", "2359",
// "235901"). What is no date or no time of day ("31.02.2024", "abc",
// "25:99:99") is refused with the words of refusal(); empty text is empty,
// which the caller decides about.
class TypedDate
{
public:
    static TypedDate readDate(const QString &text);
    static TypedDate readTime(const QString &text);

    bool empty() const { return m_empty; }
    bool ok() const { return m_ok; }
    QDate date() const { return m_date; }
    QTime time() const { return m_time; }
    // "Geçersiz Tarih: 31.02.2024", "Geçersiz Saat: 25:99:99"; empty when
    // taken or empty.
    QString refusal() const;

private:
    QString m_text;
    bool m_isTime = false;
    bool m_empty = true;
    bool m_ok = false;
    QDate m_date;
    QTime m_time;
};

} // namespace jux
