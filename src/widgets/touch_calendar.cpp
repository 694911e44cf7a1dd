/*
 * Builds a month grid of touch buttons. Row 0 holds the year and month steps around the title, row
 * 1 the day names, rows 2–7 the 42 day cells, and row 8 "Bugün" with room for one more command.
 * m_month always holds the first day of the shown month. Step buttons move it and call fill, which
 * relabels, enables and marks every cell. A day cell turns its index into a date from m_month only
 * when it is clicked.
 */
#include "widgets/touch_calendar.h"

#include "widgets/touch_button.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>

namespace jux {

namespace {
// Six weeks of seven days: a 31-day month that starts on a Sunday has an offset of 6 and needs 37
// cells, more than five weeks hold.
constexpr int kCells = 42;
// Months moved by each step button, in the same order as stepCaptions; step() finds a button by
// looking its value up here.
const int kSteps[] = {-12, -1, 1, 12};
} // namespace

TouchCalendar::TouchCalendar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("takvim"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    // The buttons take no focus, so touching one leaves the focus where it was. Because
    // autoDefault is off, Enter does not press them.
    auto key = [this](const QString &caption, const QString &name) {
        auto *b = new TouchButton(caption, this);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setMinimumSize(44, TouchButton::kMinimumHeight);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return b;
    };
    const QStringList stepCaptions = {QStringLiteral("«"), QStringLiteral("‹"), QStringLiteral("›"), QStringLiteral("»")};
    const QStringList stepNames = {QStringLiteral("oncekiYil"), QStringLiteral("oncekiAy"), QStringLiteral("sonrakiAy"),
                                   QStringLiteral("sonrakiYil")};
    for (int i = 0; i < 4; ++i) {
        QPushButton *b = key(stepCaptions.at(i), stepNames.at(i));
        const int months = kSteps[i];
        connect(b, &QPushButton::clicked, this, [this, months] {
            // m_month is the first of a month, so addMonths always lands on a first as well.
            m_month = m_month.addMonths(months);
            fill();
        });
        m_steps << b;
    }
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("ay"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont bold = m_title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    m_title->setFont(bold);
    grid->addWidget(m_steps.at(0), 0, 0);
    grid->addWidget(m_steps.at(1), 0, 1);
    grid->addWidget(m_title, 0, 2, 1, 3);
    grid->addWidget(m_steps.at(2), 0, 5);
    grid->addWidget(m_steps.at(3), 0, 6);
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // Day 1 in QLocale is Monday, so the header columns run from Monday to Sunday.
    for (int d = 1; d <= 7; ++d) {
        auto *name = new QLabel(turkish.dayName(d, QLocale::ShortFormat), this);
        name->setAlignment(Qt::AlignCenter);
        grid->addWidget(name, 1, d - 1);
    }
    for (int i = 0; i < kCells; ++i) {
        QPushButton *b = key(QString(), QStringLiteral("gun%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] {
            // Computed at click time from the month shown then. A month that starts on a Wednesday
            // has dayOfWeek 3 and an offset of 2, so cell 2 is the 1st and cell 0 falls two days
            // before it.
            const int offset = m_month.dayOfWeek() - 1;
            emit chosen(m_month.addDays(i - offset));
        });
        // Cell 9, for example, goes to row 3, column 2.
        grid->addWidget(b, 2 + i / 7, i % 7);
        m_days << b;
    }
    m_today = key(QStringLiteral("Bugün"), QStringLiteral("bugun"));
    connect(m_today, &QPushButton::clicked, this, [this] { emit chosen(m_todayDate); });
    // "Bugün" spans columns 0–3; addBesideToday fills columns 4–6.
    grid->addWidget(m_today, 8, 0, 1, 4);
    // Starts on the current month with no day marked.
    showDate(QDate(), QDate::currentDate());
}

void TouchCalendar::showDate(const QDate &date, const QDate &today)
{
    m_todayDate = today;
    m_marked = date;
    // A null date marks no cell, because every cell's date is valid and cannot equal it.
    const QDate shown = date.isValid() ? date : today;
    m_month = QDate(shown.year(), shown.month(), 1);
    fill();
}

void TouchCalendar::fill()
{
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    m_title->setText(QStringLiteral("%1 %2").arg(turkish.standaloneMonthName(m_month.month())).arg(m_month.year()));
    // Monday gives an offset of 0 and Sunday an offset of 6.
    const int offset = m_month.dayOfWeek() - 1;
    for (int i = 0; i < kCells; ++i) {
        const QDate d = m_month.addDays(i - offset);
        QPushButton *b = m_days.at(i);
        const bool inMonth = d.month() == m_month.month();
        // Days of the neighbouring months stay empty: a week is a row.
        b->setText(inMonth ? QString::number(d.day()) : QString());
        // Cells outside the month are disabled as well as blank, so they cannot emit chosen.
        b->setEnabled(inMonth);
        QFont f = b->font();
        f.setBold(d == m_todayDate);
        b->setFont(f);
        // Every other cell has its style sheet cleared, so no mark from an earlier month lingers.
        b->setStyleSheet(d == m_marked && inMonth ? QStringLiteral("background: #1f3a5f; color: white;") : QString());
    }
}

void TouchCalendar::addBesideToday(QWidget *command)
{
    // layout() is the QGridLayout made in the constructor.
    static_cast<QGridLayout *>(layout())->addWidget(command, 8, 4, 1, 3);
}

QPushButton *TouchCalendar::dayButton(int day) const
{
    const int offset = m_month.dayOfWeek() - 1;
    // Day 0 and any day after the month's last day give null.
    if (day < 1 || day > m_month.daysInMonth())
        return nullptr;
    // For a month that starts on a Friday the offset is 4, so day 1 is cell 4.
    return m_days.value(offset + day - 1);
}

QPushButton *TouchCalendar::step(int months) const
{
    // Only the values in kSteps have a button; any other count gives null.
    for (int i = 0; i < 4; ++i)
        if (kSteps[i] == months)
            return m_steps.at(i);
    return nullptr;
}

} // namespace jux
