/*
 * Builds a touch-sized message or question window from a TaskDialog description: caption, icon and
 * bold instruction, content, an expandable further text, one button per answer, a footer and an
 * optional timeout. A button click or the timer records a result and accepts; run starts the
 * timer, runs the dialog modally and returns Cancelled when the window closed without an answer.
 * addInput puts edits above the buttons, and each showing binds the width to the screen and
 * centres the window over its owner. message covers the case of a single Tamam button.
 */
#include "widgets/task_dialog_window.h"

#include "widgets/screen_placement.h"
#include "widgets/window_caption.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace jux {

namespace {

QStyle::StandardPixmap pixmapOf(TaskDialog::Icon icon)
{
    switch (icon) {
    case TaskDialog::Icon::Information: return QStyle::SP_MessageBoxInformation;
    case TaskDialog::Icon::Warning: return QStyle::SP_MessageBoxWarning;
    case TaskDialog::Icon::Question: return QStyle::SP_MessageBoxQuestion;
    case TaskDialog::Icon::None: break;
    }
    // SP_CustomBase stands for no icon; the callers test for it and add no picture.
    return QStyle::SP_CustomBase;
}

// Wide enough to read a sentence at a glance, never wider than the screen.
constexpr int kWidth = 460;
constexpr int kButtonHeight = 48;
constexpr int kTextPixels = 17;

QLabel *textLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    // Plain text by default, so markup in a message shows as typed; only the content switches to
    // rich text, and only when the description asks for it.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPixelSize(kTextPixels);
    l->setFont(f);
    return l;
}

} // namespace

bool TaskDialogWindow::hasExpandableText(const TaskDialog &dialog)
{
    const QString more = dialog.expandedText.simplified();
    // Whitespace is collapsed before comparing, so an expanded text that only repeats the
    // instruction or the content gives no toggle.
    return !more.isEmpty() && more != dialog.instruction.simplified() && more != dialog.content.simplified();
}

// m_result starts at the default answer, but run resets it and counts it only when answered.
TaskDialogWindow::TaskDialogWindow(const TaskDialog &dialog, QWidget *parent)
    : QDialog(parent), m_dialog(dialog), m_result(dialog.defaultResult)
{
    // The name comes before outlineDialog, whose style sheet selects by it; message renames the
    // window and outlines it again.
    setObjectName(QStringLiteral("TaskDialog1"));
    outlineDialog(this);
    setWindowTitle(dialog.title);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    m_layout = layout;
    if (!dialog.title.trimmed().isEmpty())
        addWindowCaption(this, layout);

    auto *head = new QHBoxLayout;
    const QStyle::StandardPixmap icon = pixmapOf(dialog.icon);
    if (icon != QStyle::SP_CustomBase) {
        auto *picture = new QLabel(this);
        picture->setPixmap(style()->standardIcon(icon).pixmap(40, 40));
        head->addWidget(picture, 0, Qt::AlignTop);
    }
    auto *instruction = textLabel(dialog.instruction, "instruction", this);
    QFont bold = instruction->font();
    bold.setBold(true);
    bold.setPixelSize(kTextPixels + 4);
    instruction->setFont(bold);
    // Hidden rather than left out, so the head row keeps its layout with no instruction.
    instruction->setVisible(!dialog.instruction.trimmed().isEmpty());
    head->addWidget(instruction, 1);
    layout->addLayout(head);

    auto *content = textLabel(dialog.content, "content", this);
    if (dialog.richText)
        content->setTextFormat(Qt::RichText);
    content->setVisible(!dialog.content.trimmed().isEmpty());
    layout->addWidget(content);

    if (hasExpandableText(dialog)) {
        auto *toggle = new QPushButton(dialog.expandCaption, this);
        toggle->setObjectName(QStringLiteral("expand"));
        toggle->setFlat(true);
        // Not auto-default, so Enter pressed while the toggle has the focus still goes to the
        // default answer.
        toggle->setAutoDefault(false);
        toggle->setMinimumHeight(40);
        QFont small = toggle->font();
        small.setPixelSize(kTextPixels);
        toggle->setFont(small);
        auto *expanded = textLabel(dialog.expandedText, "expandedText", this);
        expanded->hide();
        connect(toggle, &QPushButton::clicked, this, [this, toggle, expanded] {
            expanded->setVisible(!expanded->isVisible());
            toggle->setText(expanded->isVisible() ? m_dialog.collapseCaption : m_dialog.expandCaption);
            // Grown or shrunk, it stays centred over the window it is for.
            adjustSize();
            centreOverParent(this);
        });
        layout->addWidget(toggle, 0, Qt::AlignLeft);
        layout->addWidget(expanded);
    }

    // Layout index of the first button; addInput inserts there and moves it on, so inputs stack in
    // order above the buttons.
    m_buttonsAt = layout->count();
    for (const TaskDialog::Button &b : dialog.buttons) {
        auto *button = new QPushButton(b.caption, this);
        // Named by result, for example command1, so the buttons can be found by answer.
        button->setObjectName(QStringLiteral("command%1").arg(b.result));
        button->setMinimumHeight(kButtonHeight);
        QFont f = button->font();
        f.setPixelSize(kTextPixels);
        button->setFont(f);
        // Enter answers with the default button only, never with whichever
        // button happens to have the focus.
        button->setAutoDefault(false);
        button->setDefault(b.result == dialog.defaultResult);
        if (b.result == dialog.defaultResult)
            button->setFocus();
        const int result = b.result;
        connect(button, &QPushButton::clicked, this, [this, result] {
            m_result = result;
            // m_answered tells run a chosen answer apart from a close by Escape, which returns
            // Cancelled.
            m_answered = true;
            accept();
        });
        layout->addWidget(button);
    }

    if (!dialog.footer.isEmpty()) {
        auto *foot = new QHBoxLayout;
        const QStyle::StandardPixmap footIcon = pixmapOf(dialog.footerIcon);
        if (footIcon != QStyle::SP_CustomBase) {
            auto *picture = new QLabel(this);
            picture->setPixmap(style()->standardIcon(footIcon).pixmap(20, 20));
            foot->addWidget(picture, 0, Qt::AlignTop);
        }
        foot->addWidget(textLabel(dialog.footer, "footer", this), 1);
        layout->addLayout(foot);
    }

    // A timeout of zero or less makes no timer, and the dialog waits for an answer.
    if (dialog.timeoutMs > 0) {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        m_timer->setInterval(dialog.timeoutMs);
        // Running out of time answers with the default result as though it had been chosen.
        connect(m_timer, &QTimer::timeout, this, [this] {
            m_result = m_dialog.defaultResult;
            m_answered = true;
            accept();
        });
    }
}

void TaskDialogWindow::message(QWidget *over, const QString &title, const QString &text)
{
    TaskDialog d;
    d.title = title;
    d.content = text;
    d.buttons = {{QStringLiteral("Tamam"), 1}};
    d.defaultResult = 1;
    // On the stack: run blocks until the window closes, and the window goes when message returns.
    TaskDialogWindow window(d, over);
    window.setObjectName(QStringLiteral("messageBox"));
    outlineDialog(&window);
    window.run();
}

QLineEdit *TaskDialogWindow::addInput()
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("input"));
    edit->setMinimumHeight(kButtonHeight);
    QFont f = edit->font();
    f.setPixelSize(kTextPixels + 3);
    edit->setFont(f);
    m_layout->insertWidget(m_buttonsAt++, edit);
    return edit;
}

void TaskDialogWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QScreen *screen = screenFor(this)) {
        // Leaves 40 pixels of screen; a 1024-pixel screen gives room 984, minimum 460, maximum
        // min(920, 984) = 920; a 400-pixel screen gives room 360, minimum 360, maximum 460.
        const int room = screen->availableGeometry().width() - 40;
        setMinimumWidth(qMin(kWidth, room));
        setMaximumWidth(qMax(kWidth, qMin(2 * kWidth, room)));
        adjustSize();
    }
    centreOverParent(this);
}

int TaskDialogWindow::run()
{
    // Reset, so a window run a second time starts with no answer.
    m_result = m_dialog.defaultResult;
    m_answered = false;
    // The timer starts only here, so the timeout counts from the run and not from construction.
    if (m_timer)
        m_timer->start();
    exec();
    if (m_timer)
        m_timer->stop();
    return m_answered ? m_result : Cancelled;
}

} // namespace jux
