#pragma once

#include "widgets/touch_calendar.h"
#include "widgets/touch_keyboard.h"
#include "widgets/touch_pads.h"

#include <QFrame>
#include <QObject>
#include <QPointer>
#include <QPushButton>

class QStyle;
class QWidget;

namespace jux {

// What a field takes by touch.
enum class TouchKind { None, Text, Number, Date, Time };

// Says what `field` takes where its kind does not tell it (a line edit
// holding a date, a time or a number); None leaves it to the keyboard only.
void setTouchKind(QWidget *field, TouchKind kind);
// The kind set, else the one its class tells: date and time edits, number
// boxes, line edits with a number check, a hint of numbers only or dots
// (codes are digits), text otherwise.
TouchKind touchKindOf(const QWidget *field);

// Every field filled by touch, in every window, from one place: a touch
// (a click) on a field opens beside it, never over it, the shared piece for
// its kind: the touch keyboard for text, the number pad for numbers and
// codes, the calendar for dates, the time pad for times. The piece takes no
// focus, so whoever has a keyboard types on into the field; Tab or a touch
// elsewhere closes it, Escape closes it first before the window. Fields
// that a window's own keyboard serves are left to it.
//
// It also makes every control a fingertip high by the application's style:
// ticks, round buttons, drop-down rows, list and grid rows, tabs, fields.
class TouchEntry : public QObject
{
    Q_OBJECT

public:
    // Once per application, before its windows are made.
    static TouchEntry *install();
    static TouchEntry *instance();

    void open(QWidget *field);
    void close();

    // The open piece and what it types into; null when none is open.
    QFrame *panel() const { return m_panel; }
    QWidget *field() const { return m_field; }
    TouchKeyboard *keyboard() const { return m_keyboard; }
    TouchDigits *numberPad() const { return m_digits; }
    TouchCalendar *calendar() const { return m_calendar; }
    TouchTimePad *timePad() const { return m_timePad; }
    QPushButton *closeButton() const { return m_close; }

    // The style that makes controls a fingertip high, over `base`.
    static QStyle *touchStyle(QStyle *base = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TouchEntry(QObject *parent);
    void place();
    void type(const QString &text);
    void backspace();
    void clearField();

    QPointer<QFrame> m_panel;
    QPointer<QWidget> m_field;
    QPointer<TouchKeyboard> m_keyboard;
    QPointer<TouchDigits> m_digits;
    QPointer<TouchCalendar> m_calendar;
    QPointer<TouchTimePad> m_timePad;
    QPointer<QPushButton> m_close;
};

} // namespace jux
