/*
 * Push button for touch screens: at least kMinimumHeight tall, its caption word-wrapped inside the
 * style's content area less kPadding on each side. sizeHint keeps the natural one-line width,
 * while minimumSizeHint lets a layout shrink the button down to its widest word so the caption can
 * break. paintEvent has the style draw the button without text and then draws the caption itself
 * with the wrapping flags; captionFits uses the same area and flags to tell whether the wrapped
 * caption fits.
 */
#include "startup/touch_button.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolBox>

namespace jux {

namespace {
constexpr int kPadding = 4;
constexpr int kFlags = Qt::AlignCenter | Qt::TextWordWrap;
} // namespace

// QToolBox gives its page tab buttons this object name; only tabs that exist at the call get the
// touch height, so pages added later keep their own.
void touchPageButtons(QToolBox *box)
{
    for (QAbstractButton *page : box->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton")))
        page->setMinimumHeight(TouchButton::kMinimumHeight);
}

TouchButton::TouchButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setMinimumHeight(kMinimumHeight);
}

QRect TouchButton::captionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only the sides are padded, kPadding each; height stays the style's.
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(kPadding, 0, -kPadding, 0);
}

bool TouchButton::captionFits() const
{
    const QRect area = captionRect();
    const QFontMetrics fm(font());
    // Word wrap breaks only between words, so any single word wider than the area means the
    // caption cannot fit.
    for (const QString &word : text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (fm.horizontalAdvance(word) > area.width())
            return false;
    }
    return fm.boundingRect(area, kFlags, text()).height() <= area.height();
}

QSize TouchButton::sizeHint() const
{
    // As wide as the longest word, so that a narrow screen may break the
    // caption; a wide one shows it on one line.
    const QSize plain = QPushButton::sizeHint();
    return QSize(plain.width(), qMax(plain.height(), kMinimumHeight));
}

QSize TouchButton::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    int widest = 0;
    for (const QString &word : text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = qMax(widest, fm.horizontalAdvance(word));
    // Only explicit line breaks count here: "a\nb" gives 2 lines, so a height of 2 font lines plus
    // 12, or kMinimumHeight if that is larger.
    const int lines = qMax(1, int(text().count(u'\n')) + 1);
    return QSize(widest + 2 * kPadding + 12, qMax(kMinimumHeight, lines * fm.height() + 12));
}

void TouchButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Cleared so the style draws the bevel and focus frame but no text; the caption is drawn next,
    // wrapped.
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    // The pen comes from the Disabled colour group when the button is disabled, so its caption
    // still looks greyed.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(captionRect(), kFlags, caption);
}

} // namespace jux
