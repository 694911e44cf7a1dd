/*
 * Gives the whole application on-screen entry. install() sets a style that raises controls to
 * fingertip height and filters every event in the application. A left-button tap on an editable
 * field whose kind is not None opens a panel beside the field: a keyboard, a digit pad, a calendar
 * or a time pad. Its keys call type, backspace or clearField; a chosen date or time is written
 * into the field and closes the panel. Escape, focus moving elsewhere, the field's window hiding,
 * the field's destruction or the close button also close the panel. open always closes first, so
 * at most one panel exists.
 */
#include "widgets/touch_entry.h"

#include "core/keypad/typed_date.h"
#include "core/text/formats.h"
#include "widgets/touch_button.h"
#include "widgets/touch_calendar.h"
#include "widgets/touch_keyboard.h"
#include "widgets/touch_pads.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyleOption>
#include <QTabBar>
#include <QTextEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace jux {

namespace {

// The same height as TouchButton, so controls and touch buttons line up.
constexpr int kFinger = TouchButton::kMinimumHeight;
// Space between the field and its panel.
constexpr int kGap = 4;
// Dynamic property with a TouchKind set by setTouchKind; touchKindOf reads it before any guess.
const char *const kKindProperty = "touchKind";
// Per date edit: true once a digit has started a new date or time, and reset by focus-in or a
// press so that the next digit starts again.
const char *const kTypingProperty = "touchTyping";

// Controls a fingertip high: ticks, round buttons, drop-down and list rows,
// grid rows, tabs, fields and buttons. Widths and everything else are the
// platform's.
class TouchStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return kFinger;
        case PM_HeaderDefaultSectionSizeVertical:
            // Grid row heights become at least 40; a larger default is kept.
            return qMax(kFinger, QProxyStyle::pixelMetric(metric, option, widget));
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override
    {
        // The base size is only ever enlarged, never shrunk.
        QSize s = QProxyStyle::sizeFromContents(type, option, contents, widget);
        // A field that only shows a value is not touched.
        if (const auto *e = qobject_cast<const QLineEdit *>(widget); e && e->isReadOnly())
            return s;
        switch (type) {
        case CT_CheckBox:
        case CT_RadioButton:
        case CT_ComboBox:
        case CT_LineEdit:
        case CT_SpinBox:
        case CT_PushButton:
        case CT_ToolButton:
        case CT_ItemViewItem:
        case CT_MenuItem:
            s.setHeight(qMax(s.height(), kFinger));
            break;
        case CT_TabBarTab: {
            const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
            // A tab whose shape is unknown is treated as a horizontal one.
            const bool across = !tab || tab->shape == QTabBar::RoundedNorth || tab->shape == QTabBar::RoundedSouth
                                || tab->shape == QTabBar::TriangularNorth || tab->shape == QTabBar::TriangularSouth;
            // Horizontal tabs get a finger's height. Side tabs get a finger's width instead, so a
            // west tab 30 wide becomes 40 wide.
            if (across)
                s.setHeight(qMax(s.height(), kFinger));
            else
                s.setWidth(qMax(s.width(), kFinger));
            break;
        }
        default:
            break;
        }
        return s;
    }
};

QPointer<TouchEntry> &theEntry()
{
    // A QPointer, so it reads null once the entry has been deleted along with qApp.
    static QPointer<TouchEntry> entry;
    return entry;
}

// The field a press landed on: a number box or date edit for its inner
// line edit, a text edit for its viewport.
QWidget *fieldAt(QWidget *w)
{
    if (!w)
        return nullptr;
    // A press on a spin box's inner line edit must serve the box, so this check comes before the
    // plain QLineEdit test below, which would otherwise return the inner edit itself.
    if (auto *box = qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
        return box;
    if (auto *text = qobject_cast<QPlainTextEdit *>(w->parentWidget()); text && text->viewport() == w)
        return text;
    if (auto *text = qobject_cast<QTextEdit *>(w->parentWidget()); text && text->viewport() == w)
        return text;
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QPlainTextEdit *>(w)
        || qobject_cast<QTextEdit *>(w))
        return w;
    // Any other widget gives null, and no panel opens.
    return nullptr;
}

bool editable(const QWidget *field)
{
    // Disabled, hidden or read-only fields get no panel, and so does any widget type not listed
    // here.
    if (!field->isEnabled() || !field->isVisible())
        return false;
    if (const auto *e = qobject_cast<const QLineEdit *>(field))
        return !e->isReadOnly();
    if (const auto *b = qobject_cast<const QAbstractSpinBox *>(field))
        return !b->isReadOnly();
    if (const auto *t = qobject_cast<const QPlainTextEdit *>(field))
        return !t->isReadOnly();
    if (const auto *t = qobject_cast<const QTextEdit *>(field))
        return !t->isReadOnly();
    return false;
}

QDate dateOf(const QWidget *field)
{
    if (const auto *d = qobject_cast<const QDateTimeEdit *>(field)) {
        // The lowest date of a field that shows it as empty is no date.
        if (d->date() == d->minimumDate() && !d->specialValueText().isEmpty())
            return {};
        return d->date();
    }
    // A typed date in a plain line edit is read with TypedDate, so the calendar opens on it.
    if (const auto *e = qobject_cast<const QLineEdit *>(field))
        return TypedDate::readDate(e->text()).date();
    // Other widgets give a null date, which showDate turns into today's month.
    return {};
}

QTime timeOf(const QWidget *field)
{
    if (const auto *d = qobject_cast<const QDateTimeEdit *>(field))
        return d->time();
    if (const auto *e = qobject_cast<const QLineEdit *>(field))
        return TypedDate::readTime(e->text()).time();
    return {};
}

} // namespace

void setTouchKind(QWidget *field, TouchKind kind)
{
    // Stored as an int, so any kind, None included, overrides what touchKindOf would guess.
    field->setProperty(kKindProperty, int(kind));
}

TouchKind touchKindOf(const QWidget *field)
{
    const QVariant set = field->property(kKindProperty);
    if (set.isValid())
        return TouchKind(set.toInt());
    // QTimeEdit derives from QDateTimeEdit, so it has to be tested before the date test below.
    if (qobject_cast<const QTimeEdit *>(field))
        return TouchKind::Time;
    if (const auto *d = qobject_cast<const QDateTimeEdit *>(field))
        return (d->displayedSections() & QDateTimeEdit::DateSections_Mask) ? TouchKind::Date : TouchKind::Time;
    if (qobject_cast<const QAbstractSpinBox *>(field))
        return TouchKind::Number;
    if (const auto *e = qobject_cast<const QLineEdit *>(field)) {
        // Only the validator's type matters, not its range.
        if (qobject_cast<const QIntValidator *>(e->validator()) || qobject_cast<const QDoubleValidator *>(e->validator()))
            return TouchKind::Number;
        // A line edit with any echo mode other than Normal, a password field for example, also
        // gets the digit pad.
        if (e->echoMode() != QLineEdit::Normal
            || (e->inputMethodHints() & (Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly)))
            return TouchKind::Number;
        return TouchKind::Text;
    }
    if (qobject_cast<const QPlainTextEdit *>(field) || qobject_cast<const QTextEdit *>(field))
        return TouchKind::Text;
    return TouchKind::None;
}

QStyle *TouchEntry::touchStyle(QStyle *base)
{
    // The caller owns the new style; a null base makes QProxyStyle wrap the platform's default
    // style.
    return new TouchStyle(base);
}

TouchEntry::TouchEntry(QObject *parent) : QObject(parent)
{
}

TouchEntry *TouchEntry::install()
{
    // Calling it again returns the existing entry, so the style and the filter are installed only
    // once.
    if (theEntry())
        return theEntry();
    auto *entry = new TouchEntry(qApp);
    theEntry() = entry;
    QApplication::setStyle(touchStyle(nullptr));
    // A filter on qApp sees the events of every object, which is how taps on any field are
    // noticed.
    qApp->installEventFilter(entry);
    // Tab, or a touch on another control, ends the entry.
    connect(qApp, &QApplication::focusChanged, entry, [entry](QWidget *, QWidget *now) {
        // Focus that leaves the application, or that changes while no panel is open, is ignored.
        if (!entry->m_panel || !now || !entry->m_field)
            return;
        // Focus inside the field, such as a spin box's inner line edit, or inside the panel keeps
        // the panel open.
        if (now == entry->m_field || entry->m_field->isAncestorOf(now) || entry->m_panel->isAncestorOf(now))
            return;
        entry->close();
    });
    return entry;
}

TouchEntry *TouchEntry::instance()
{
    return theEntry();
}

bool TouchEntry::eventFilter(QObject *watched, QEvent *event)
{
    // Escape is the only event consumed; every other event still reaches its target.
    switch (event->type()) {
    case QEvent::Polish:
        // A date or time is touched as a whole and chosen on the calendar or
        // the pad: the small arrows, which stepped an empty date to
        // 02.01.1900, go.
        if (auto *d = qobject_cast<QDateTimeEdit *>(watched)) {
            // Polish comes before a widget is first shown, so every date or time edit loses its
            // arrows and popup before anyone sees them.
            d->setButtonSymbols(QAbstractSpinBox::NoButtons);
            d->setCalendarPopup(false);
        }
        break;
    case QEvent::MouseButtonRelease: {
        auto *w = qobject_cast<QWidget *>(watched);
        const auto *me = static_cast<QMouseEvent *>(event);
        // Only a left-button release inside the widget counts, so a press dragged off the field
        // opens nothing.
        if (!w || me->button() != Qt::LeftButton || !w->rect().contains(me->position().toPoint()))
            break;
        // Taps on the panel's own keys must not be taken for a tap on a field.
        if (m_panel && (m_panel == w || m_panel->isAncestorOf(w)))
            break;
        QWidget *field = fieldAt(w);
        // Tapping the field that is already being served keeps its panel; a tap on another field
        // reopens the panel for that field.
        if (!field || field == m_field || !editable(field)
            || touchKindOf(field) == TouchKind::None)
            break;
        open(field);
        break;
    }
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
        if (auto *d = qobject_cast<QDateTimeEdit *>(watched))
            d->setProperty(kTypingProperty, false);
        break;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Escape is consumed only while a panel is open; otherwise the field handles it as usual.
        if (m_panel && key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        // Typing into a date or time field starts a whole date or time at
        // its first part, whatever part the cursor was in or how much was
        // selected: "13.12.2026" typed is 13.12.2026.
        auto *d = qobject_cast<QDateTimeEdit *>(watched);
        if (d && !key->text().isEmpty() && key->text().at(0).isDigit() && !d->property(kTypingProperty).toBool()) {
            d->setProperty(kTypingProperty, true);
            // An empty-looking field is first set to today, so there is a real date to type over.
            if (d->date() == d->minimumDate() && !d->specialValueText().isEmpty())
                d->setDate(QDate::currentDate());
            // Only the first digit moves the cursor to the first section; the digits after it go
            // through the sections normally.
            d->setSelectedSection(d->sectionAt(0));
        }
        break;
    }
    case QEvent::Hide:
        // Hiding the field's window, a dialog closing for example, also closes its panel.
        if (m_field && watched == m_field->window())
            close();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TouchEntry::open(QWidget *field)
{
    // At most one panel: any earlier panel closes first.
    close();
    const TouchKind kind = touchKindOf(field);
    if (kind == TouchKind::None)
        return;
    m_field = field;
    // A frameless tool window over the field's window that never takes focus, so the focus and the
    // typed text stay with the field.
    auto *panel = new QFrame(field->window(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    panel->setObjectName(QStringLiteral("dokunmatikGiris"));
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setFrameShape(QFrame::Box);
    panel->setStyleSheet(QStringLiteral("#dokunmatikGiris { background: #e8ecf1; border: 2px solid #5f6b7a; }"));
    panel->setFocusPolicy(Qt::NoFocus);
    m_panel = panel;
    auto *all = new QVBoxLayout(panel);
    all->setContentsMargins(6, 6, 6, 6);
    // One caption for the keyboard and the digit pad, another for the calendar and the time pad,
    // where choosing a value already closes the panel.
    QString closeCaption = QStringLiteral("Tamam");
    switch (kind) {
    case TouchKind::Text: {
        // Any text field may be a note or a statement (typed SQL): the
        // signs too.
        m_keyboard = new TouchKeyboard(panel, true);
        connect(m_keyboard, &TouchKeyboard::typed, this, &TouchEntry::type);
        connect(m_keyboard, &TouchKeyboard::backspaced, this, &TouchEntry::backspace);
        m_keyboard->setMinimumWidth(620);
        all->addWidget(m_keyboard);
        break;
    }
    case TouchKind::Number: {
        m_digits = new TouchDigits(true, panel);
        connect(m_digits, &TouchDigits::typed, this, &TouchEntry::type);
        connect(m_digits, &TouchDigits::backspace, this, &TouchEntry::backspace);
        connect(m_digits, &TouchDigits::cleared, this, &TouchEntry::clearField);
        all->addWidget(m_digits);
        break;
    }
    case TouchKind::Date: {
        m_calendar = new TouchCalendar(panel);
        m_calendar->showDate(dateOf(field), QDate::currentDate());
        connect(m_calendar, &TouchCalendar::chosen, this, [this](const QDate &d) {
            // A date edit takes the date directly; a plain line edit gets it as text formatted by
            // Formats::shortDate.
            if (auto *edit = qobject_cast<QDateTimeEdit *>(m_field.data()))
                edit->setDate(d);
            else if (auto *line = qobject_cast<QLineEdit *>(m_field.data()))
                line->setText(Formats::shortDate(d));
            close();
        });
        all->addWidget(m_calendar);
        closeCaption = QStringLiteral("Kapat");
        break;
    }
    case TouchKind::Time: {
        m_timePad = new TouchTimePad(panel);
        m_timePad->start(timeOf(field), QTime::currentTime());
        connect(m_timePad, &TouchTimePad::chosen, this, [this](const QTime &t) {
            if (auto *edit = qobject_cast<QDateTimeEdit *>(m_field.data()))
                edit->setTime(t);
            else if (auto *line = qobject_cast<QLineEdit *>(m_field.data()))
                line->setText(Formats::timeText(t));
            close();
        });
        all->addWidget(m_timePad);
        closeCaption = QStringLiteral("Kapat");
        break;
    }
    case TouchKind::None:
        break;
    }
    // The local name hides the method, which is why the connect names &TouchEntry::close in full.
    auto *close = new TouchButton(closeCaption, panel);
    close->setObjectName(QStringLiteral("btnDokunmatikKapat"));
    close->setFocusPolicy(Qt::NoFocus);
    close->setAutoDefault(false);
    close->setMinimumWidth(120);
    connect(close, &QPushButton::clicked, this, &TouchEntry::close);
    m_close = close;
    // The calendar puts the button in its own last row; the other pads put it at the bottom right.
    if (m_calendar) {
        m_calendar->addBesideToday(close);
    } else {
        auto *bottom = new QHBoxLayout;
        bottom->addStretch();
        bottom->addWidget(close);
        all->addLayout(bottom);
    }
    // A field destroyed while its panel is open closes the panel; close() disconnects this again.
    connect(field, &QObject::destroyed, this, &TouchEntry::close);
    field->window()->installEventFilter(this);
    // Placed before it is shown, so it appears in its final spot.
    place();
    panel->show();
}

void TouchEntry::close()
{
    // With nothing open, close only clears m_field.
    if (m_field)
        disconnect(m_field, &QObject::destroyed, this, &TouchEntry::close);
    m_field = nullptr;
    if (m_panel) {
        QFrame *panel = m_panel;
        // Cleared before the panel hides, so any close reached while it hides finds nothing left
        // to do. deleteLater lets a click handler inside the panel, such as the calendar's chosen,
        // return before the panel goes.
        m_panel = nullptr;
        panel->hide();
        panel->deleteLater();
    }
}

// Below the field where the screen has room, else above it, else beside
// it; never over it and never past the screen's edges.
void TouchEntry::place()
{
    QScreen *screen = m_field->screen();
    // A field with no screen is placed within a 1024×768 area.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // As small as its keys let it, so that it finds room beside the field.
    m_panel->layout()->activate();
    const QSize least = m_panel->minimumSizeHint();
    // At least 360 wide and never larger than the screen area: a hint of 300×250 gives 360×250.
    QSize size = QSize(qMax(least.width(), 360), least.height()).boundedTo(area.size());
    const QRect f(m_field->mapToGlobal(QPoint(0, 0)), m_field->size());
    // QRect's right edge is inclusive, hence the +1: in an area 0–1023 a panel 360 wide starts at
    // x 664 at most.
    auto clampX = [&](int x) { return qBound(area.left(), x, area.right() + 1 - size.width()); };
    auto clampY = [&](int y) { return qBound(area.top(), y, area.bottom() + 1 - size.height()); };
    // Where no side has room, the side where it covers least of the field.
    const QList<QPoint> candidates{
        {clampX(f.left()), clampY(f.bottom() + 1 + kGap)},
        {clampX(f.left()), clampY(f.top() - kGap - size.height())},
        {clampX(f.right() + 1 + kGap), clampY(f.top())},
        {clampX(f.left() - kGap - size.width()), clampY(f.top())},
    };
    QPoint at = candidates.first();
    qint64 fewest = -1;
    for (const QPoint &c : candidates) {
        const QRect over = QRect(c, size).intersected(f);
        // The area is computed in 64 bits, so multiplying two large sides cannot overflow.
        const qint64 covered = over.isEmpty() ? 0 : qint64(over.width()) * over.height();
        // Candidates are tried below, above, right and left of the field. The strict "<" keeps the
        // earlier one on a tie, so the first side that covers nothing wins.
        if (fewest < 0 || covered < fewest) {
            fewest = covered;
            at = c;
        }
    }
    m_panel->setGeometry(QRect(at, size));
}

void TouchEntry::type(const QString &text)
{
    QWidget *field = m_field;
    if (!field)
        return;
    if (auto *e = qobject_cast<QLineEdit *>(field)) {
        // Inserts at the cursor and replaces any selection.
        e->insert(text);
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(field)) {
        t->insertPlainText(text);
    } else if (auto *t = qobject_cast<QTextEdit *>(field)) {
        t->insertPlainText(text);
    } else {
        // A number box checks what it is typed as typed keys.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
        QCoreApplication::sendEvent(field, &release);
    }
}

void TouchEntry::backspace()
{
    QWidget *field = m_field;
    if (!field)
        return;
    if (auto *e = qobject_cast<QLineEdit *>(field)) {
        e->backspace();
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(field)) {
        // The returned cursor is a copy, but it acts on the shared document, so the character is
        // deleted from the field.
        t->textCursor().deletePreviousChar();
    } else if (auto *t = qobject_cast<QTextEdit *>(field)) {
        t->textCursor().deletePreviousChar();
    } else {
        // Only a press is sent; the box acts on the press.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &press);
    }
}

void TouchEntry::clearField()
{
    // Only line edits and spin boxes are emptied; a text edit is left as it is.
    if (auto *e = qobject_cast<QLineEdit *>(m_field.data()))
        e->clear();
    else if (auto *b = qobject_cast<QAbstractSpinBox *>(m_field.data()))
        b->clear();
}

} // namespace jux
