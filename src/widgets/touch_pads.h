#pragma once

#include <QList>
#include <QTime>
#include <QWidget>

class QLabel;
class QPushButton;

namespace jux {

// Keys of digits for the touch entry of a field. Its keys take no focus.
class TouchDigits : public QWidget
{
    Q_OBJECT

public:
    // With `point` a "." key beside "0".
    explicit TouchDigits(bool point, QWidget *parent = nullptr);

    // The key with this caption ("0" .. "9", ".", the backspace glyph, "Sil").
    QPushButton *key(const QString &caption) const;

signals:
    void typed(const QString &text);
    void backspace();
    void cleared();

private:
    QList<QPushButton *> m_keys;
};

// A time of day by touch: its digits fill hours, minutes and seconds in
// turn ("0915" is 09:15:00); "Şimdi" takes the clock's. "Tamam" chooses
// the time, or tells why what was typed is no time and chooses nothing.
class TouchTimePad : public QWidget
{
    Q_OBJECT

public:
    explicit TouchTimePad(QWidget *parent = nullptr);

    void start(const QTime &current, const QTime &now);
    QString entry() const { return m_entry; }
    QString shown() const;
    QString refusal() const;
    TouchDigits *digits() const { return m_digits; }
    QPushButton *nowButton() const { return m_now; }
    QPushButton *okButton() const { return m_ok; }

signals:
    void chosen(const QTime &time);

private:
    void show(const QString &entry);
    void accept();

    QString m_entry;   // digits only
    QTime m_clock;
    QLabel *m_display = nullptr;
    QLabel *m_refusal = nullptr;
    TouchDigits *m_digits = nullptr;
    QPushButton *m_now = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace jux
