/*
 * Makes controls easy to hit with a finger. Free functions raise tool box page buttons to 40
 * pixels, and through one shared proxy style and an item delegate they enlarge the ticks of check
 * boxes, radio buttons and item views and the rows of combo box lists. TouchButton draws its own
 * caption. The style paints the button with its text removed, then the caption is drawn
 * word-wrapped into captionRect, the same rectangle that captionFits measures against.
 */
#include "widgets/touch_button.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolBox>

namespace jux {

namespace {
// Inset on the left and the right of the caption rectangle; minimumSizeHint counts it twice.
constexpr int kPadding = 4;
// A caption's "&" marks its shortcut letter, underlined as on Qt's own
// buttons, never shown itself.
constexpr int kFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
} // namespace

void touchPageButtons(QToolBox *box)
{
    // The page buttons are found by the object name Qt gives them, so only pages that exist at the
    // call are raised.
    for (QAbstractButton *page : box->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton")))
        page->setMinimumHeight(TouchButton::kMinimumHeight);
}

namespace {

// The platform's style with ticks a fingertip high and wide; text and
// everything else keep their places beside them.
class TouchStyle : public QProxyStyle
{
public:
    // Check and radio indicators become 40×40; every other metric comes from the base style.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return TouchButton::kMinimumHeight;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// One style shared by every control, parented to qApp so it lasts as long as the application; the
// QPointer turns null if it is ever deleted, and the next call then makes a new one.
QStyle *touchStyle()
{
    static QPointer<TouchStyle> style;
    if (!style) {
        style = new TouchStyle;
        style->setParent(qApp);
    }
    return style;
}

// Rows of a drop-down list a fingertip high.
class TallRows : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize plain = QStyledItemDelegate::sizeHint(option, index);
        // The width stays the delegate's own; for example a plain 120×22 row becomes 120×40.
        return QSize(plain.width(), qMax(plain.height(), TouchButton::kMinimumHeight));
    }
};

} // namespace

void touchControls(QWidget *window)
{
    // Only children that exist at the call are changed, which is why the header asks for the call
    // after they are all made.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (qobject_cast<QAbstractItemView *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
            w->setStyle(touchStyle());
        if (auto *combo = qobject_cast<QComboBox *>(w))
            combo->setItemDelegate(new TallRows(combo));
    }
}

TouchButton::TouchButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setMinimumHeight(kMinimumHeight);
}

QRect TouchButton::captionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // Shared by captionFits and paintEvent, so the test and the drawing use the same area.
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(kPadding, 0, -kPadding, 0);
}

bool TouchButton::captionFits() const
{
    const QRect area = captionRect();
    const QFontMetrics fm(font());
    // Word wrap cannot split a word, so one word wider than the area never fits, whatever the
    // height: with an area 80 wide, a word 90 wide gives false at once.
    for (const QString &word : text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (fm.horizontalAdvance(word) > area.width())
            return false;
    }
    // With word wrap the bounding height counts the wrapped lines, and the mnemonic flag leaves
    // "&" unmeasured.
    return fm.boundingRect(area, kFlags, text()).height() <= area.height();
}

QSize TouchButton::sizeHint() const
{
    // As wide as the longest word, so that a narrow screen may break the
    // caption; a wide one shows it on one line.
    const QSize plain = QPushButton::sizeHint();
    // Height is raised to at least kMinimumHeight.
    return QSize(plain.width(), qMax(plain.height(), kMinimumHeight));
}

QSize TouchButton::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    int widest = 0;
    for (const QString &word : text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = qMax(widest, fm.horizontalAdvance(word));
    // Only explicit newlines count as lines; with none the caption is one line.
    const int lines = qMax(1, int(text().count(u'\n')) + 1);
    // For example, a widest word of 60 and one line of height 16 give 60 + 8 + 12 = 80 wide and
    // max(40, 28) = 40 high.
    return QSize(widest + 2 * kPadding + 12, qMax(kMinimumHeight, lines * fm.height() + 12));
}

void TouchButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The style would draw the text on one line and clip it, so it gets an empty caption and only
    // the frame is drawn.
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    // The enabled state chooses the palette group, so a disabled button shows a greyed caption.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(captionRect(), kFlags, caption);
}

} // namespace jux
