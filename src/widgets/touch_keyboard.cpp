#include "widgets/touch_keyboard.h"

#include "widgets/touch_button.h"
#include "widgets/touch_entry.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace jux {

namespace {
const QString kBackspace = QStringLiteral("\u232B");
const QString kSpace = QStringLiteral("Boşluk");
} // namespace

TouchKeyboard::TouchKeyboard(QWidget *parent, bool symbols) : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(3);
    grid->setContentsMargins(0, 0, 0, 0);
    auto addKey = [&](const QString &caption, int row, int column, int span) {
        // No focus: the edit being typed into keeps it, and Enter never
        // presses a key.
        auto *b = new TouchButton(caption, this);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(48, 44);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        grid->addWidget(b, row, column, 1, span);
        m_keys << b;
        return b;
    };
    QStringList rows = {QStringLiteral("1234567890"), QStringLiteral("QWERTYUIOPĞÜ"), QStringLiteral("ASDFGHJKLŞİ"),
                        QStringLiteral("ZXCVBNMÖÇ.,")};
    if (symbols)
        rows << QStringLiteral("*=<>'();:_%-+");
    for (int r = 0; r < rows.size(); ++r) {
        for (int i = 0; i < rows.at(r).size(); ++i) {
            const QString caption = rows.at(r).at(i);
            connect(addKey(caption, r, i, 1), &QPushButton::clicked, this, [this, caption] { type(caption); });
        }
    }
    connect(addKey(kSpace, int(rows.size()), 2, 6), &QPushButton::clicked, this,
            [this] { type(QStringLiteral(" ")); });
    connect(addKey(kBackspace, int(rows.size()), 8, 3), &QPushButton::clicked, this, &TouchKeyboard::backspace);
}

void TouchKeyboard::setTargets(const QList<QLineEdit *> &edits)
{
    for (QLineEdit *e : std::as_const(m_edits))
        e->removeEventFilter(this);
    m_edits = edits;
    for (QLineEdit *e : edits) {
        e->installEventFilter(this);
        // The window's own keyboard serves it; the shared touch entry
        // leaves it alone.
        setTouchKind(e, TouchKind::None);
    }
    m_target = edits.value(0);
}

QPushButton *TouchKeyboard::key(const QString &caption) const
{
    for (QPushButton *b : m_keys) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

bool TouchKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    // A touch on an edit chooses it even before its window has the focus
    // (a window that is still being activated, a kiosk without a window
    // manager).
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
        m_target = qobject_cast<QLineEdit *>(watched);
    return QWidget::eventFilter(watched, event);
}

void TouchKeyboard::type(const QString &text)
{
    if (m_edits.isEmpty())
        emit typed(text);
    if (!m_target)
        return;
    // insert() keeps the edit's length limit and tells the edit's listeners
    // as a typed key would.
    m_target->insert(text);
    m_target->setFocus();
}

void TouchKeyboard::backspace()
{
    if (m_edits.isEmpty())
        emit backspaced();
    if (!m_target)
        return;
    m_target->backspace();
    m_target->setFocus();
}

} // namespace jux
