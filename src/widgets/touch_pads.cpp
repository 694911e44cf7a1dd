/*
 * Builds the two touch pads. TouchDigits only reports its presses through signals and edits
 * nothing itself. TouchTimePad wraps one TouchDigits and keeps the typed digits in m_entry. Every
 * change to those digits goes through show(), which redraws the display and clears any refusal.
 * start() must run before the pad is used: it stores the clock value that "Şimdi" shows and
 * preloads the digits. "Tamam" passes the digits to TypedDate::readTime and either emits chosen or
 * writes why it refused.
 */
#include "widgets/touch_pads.h"

#include "core/keypad/typed_date.h"
#include "core/text/formats.h"
#include "widgets/touch_button.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace jux {

namespace {

const QString kBackspace = QStringLiteral("\u232B");

// Shared by both pads. With no focus and no auto-default, pressing a key leaves the focus where it
// was, and Enter never presses a key. The font is three points larger than the one the key
// inherits.
TouchButton *padKey(QWidget *parent, const QString &caption)
{
    auto *b = new TouchButton(caption, parent);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setMinimumSize(64, 48);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont f = b->font();
    f.setPointSize(f.pointSize() + 3);
    b->setFont(f);
    return b;
}

} // namespace

TouchDigits::TouchDigits(bool point, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("rakamlar"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);
    // The digits are laid out as on a calculator. Row (9 - n) / 3 and column (n - 1) % 3 put 7 at
    // row 0, column 0 and 9 at row 0, column 2. They put 1 at row 8 / 3 = 2, column 0.
    for (int n = 1; n <= 9; ++n) {
        const QString caption = QString::number(n);
        TouchButton *b = padKey(this, caption);
        connect(b, &QPushButton::clicked, this, [this, caption] { emit typed(caption); });
        grid->addWidget(b, (9 - n) / 3, (n - 1) % 3);
        m_keys << b;
    }
    TouchButton *zero = padKey(this, QStringLiteral("0"));
    connect(zero, &QPushButton::clicked, this, [this] { emit typed(QStringLiteral("0")); });
    m_keys << zero;
    // Row 3 is shared: with the point, "0" spans two columns and "." takes the third; without it,
    // "0" spans all three.
    if (point) {
        TouchButton *dot = padKey(this, QStringLiteral("."));
        connect(dot, &QPushButton::clicked, this, [this] { emit typed(QStringLiteral(".")); });
        grid->addWidget(zero, 3, 0, 1, 2);
        grid->addWidget(dot, 3, 2);
        m_keys << dot;
    } else {
        grid->addWidget(zero, 3, 0, 1, 3);
    }
    TouchButton *back = padKey(this, kBackspace);
    connect(back, &QPushButton::clicked, this, &TouchDigits::backspace);
    TouchButton *clear = padKey(this, QStringLiteral("Sil"));
    connect(clear, &QPushButton::clicked, this, &TouchDigits::cleared);
    // Backspace and "Sil" form a fourth column beside the top two digit rows.
    grid->addWidget(back, 0, 3);
    grid->addWidget(clear, 1, 3);
    // m_keys holds every key, so key() can find any of them by its caption.
    m_keys << back << clear;
}

// Linear search that returns the first key whose text matches, or null, for example for "." on a
// pad built without the point.
QPushButton *TouchDigits::key(const QString &caption) const
{
    for (QPushButton *b : m_keys)
        if (b->text() == caption)
            return b;
    return nullptr;
}

TouchTimePad::TouchTimePad(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("saatTusu"));
    m_display = new QLabel(this);
    m_display->setObjectName(QStringLiteral("saat"));
    m_display->setAlignment(Qt::AlignCenter);
    m_display->setMinimumHeight(44);
    QFont big = m_display->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    m_display->setFont(big);
    m_refusal = new QLabel(this);
    m_refusal->setObjectName(QStringLiteral("uyari"));
    m_refusal->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    m_refusal->setAlignment(Qt::AlignCenter);
    m_digits = new TouchDigits(false, this);
    connect(m_digits, &TouchDigits::typed, this, [this](const QString &d) {
        // Six digits fill HHmmss completely; a seventh press is ignored.
        if (m_entry.size() < 6)
            show(m_entry + d);
    });
    // On an empty entry, left(-1) returns the whole (empty) string, so backspace leaves it empty.
    connect(m_digits, &TouchDigits::backspace, this, [this] { show(m_entry.left(m_entry.size() - 1)); });
    connect(m_digits, &TouchDigits::cleared, this, [this] { show(QString()); });
    m_now = padKey(this, QStringLiteral("Şimdi"));
    m_now->setObjectName(QStringLiteral("simdi"));
    // Shows the `now` passed to the last start(), not a fresh reading of the clock.
    connect(m_now, &QPushButton::clicked, this, [this] { show(m_clock.toString(QStringLiteral("HHmmss"))); });
    m_ok = padKey(this, QStringLiteral("Tamam"));
    m_ok->setObjectName(QStringLiteral("tamam"));
    connect(m_ok, &QPushButton::clicked, this, &TouchTimePad::accept);
    auto *commands = new QHBoxLayout;
    commands->addWidget(m_now);
    commands->addWidget(m_ok);
    auto *all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(m_display);
    all->addWidget(m_refusal);
    all->addWidget(m_digits);
    all->addLayout(commands);
}

// Call this each time the pad opens. An invalid `current` starts with no digits; a valid one, such
// as 09:15:00, starts as "091500".
void TouchTimePad::start(const QTime &current, const QTime &now)
{
    m_clock = now;
    m_refusal->clear();
    show(current.isValid() ? current.toString(QStringLiteral("HHmmss")) : QString());
}

// Shows six places, padding the missing digits with underscores.
QString TouchTimePad::shown() const
{
    // "0915" shows as "09:15:__".
    QString all = m_entry.leftJustified(6, u'_');
    return all.left(2) + u':' + all.mid(2, 2) + u':' + all.mid(4, 2);
}

QString TouchTimePad::refusal() const
{
    return m_refusal->text();
}

// The only writer of m_entry. A refusal therefore stays visible only until the next digit,
// backspace, clear or "Şimdi".
void TouchTimePad::show(const QString &entry)
{
    m_entry = entry;
    m_display->setText(shown());
    m_refusal->clear();
}

// Four digits become "HH:mm" and six become "HH:mm:ss", for example "091530" → "09:15:30". Any
// other length reaches readTime unchanged.
void TouchTimePad::accept()
{
    // Hours and minutes are needed; seconds left out are 0.
    QString text = m_entry;
    if (text.size() == 4 || text.size() == 6) {
        text = text.left(2) + u':' + text.mid(2, 2) + (text.size() == 6 ? u':' + text.mid(4, 2) : QString());
    }
    const TypedDate t = TypedDate::readTime(text);
    if (!t.ok()) {
        // For a partial entry the reason is taken from reading the padded display, not the raw
        // digits. For example, "091" is read as "09:1_:__".
        m_refusal->setText(t.empty() ? QStringLiteral("Saat Girilmedi") : TypedDate::readTime(shown()).refusal());
        return;
    }
    // Emits only on success; the pad itself stays open.
    emit chosen(t.time());
}

} // namespace jux
