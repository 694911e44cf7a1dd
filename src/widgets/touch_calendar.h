#pragma once

#include <QDate>
#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace jux {

// A month of days to touch: steps of a month and of a year, "Bugün", the
// days of the shown month in a grid of weeks starting on Monday. A touched
// day is chosen.
class TouchCalendar : public QWidget
{
    Q_OBJECT

public:
    explicit TouchCalendar(QWidget *parent = nullptr);

    // Shows the month of `date` (today's when null) with `date` marked.
    void showDate(const QDate &date, const QDate &today);
    QDate shownMonth() const { return m_month; }

    // The button of day `day` of the shown month; null when the month has
    // no such day.
    QPushButton *dayButton(int day) const;
    QPushButton *todayButton() const { return m_today; }
    QPushButton *step(int months) const;   // -12, -1, 1, 12

    // A command beside "Bugün" in the last row (the piece's close button).
    void addBesideToday(QWidget *command);

signals:
    void chosen(const QDate &date);

private:
    void fill();

    QDate m_month;        // its first day
    QDate m_marked;
    QDate m_todayDate;
    QLabel *m_title = nullptr;
    QList<QPushButton *> m_days;   // 42 cells, six weeks
    QList<QPushButton *> m_steps;
    QPushButton *m_today = nullptr;
};

} // namespace jux
