/*
 * Builds a modal window from a TaskDialog: an optional icon beside a bold instruction, plain-text
 * content, an optional expandable text, one button per command, an optional footer and an optional
 * single-shot timer. Each button and the timer store a result and set m_answered before accepting.
 * run() clears both, starts the timer, runs exec() and turns any other way of closing into
 * Cancelled. addInput() inserts edits at a layout index recorded while building, so inputs always
 * sit above the buttons, in the order they were added.
 */
#include "startup/task_dialog_window.h"

#include "startup/screen_placement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QShowEvent>
#include <QVBoxLayout>

namespace jux {

namespace {

// Maps a dialog icon to a standard pixmap; SP_CustomBase serves as the marker for "no picture",
// which both callers test for.
QStyle::StandardPixmap pixmapOf(TaskDialog::Icon icon)
{
    switch (icon) {
    case TaskDialog::Icon::Information: return QStyle::SP_MessageBoxInformation;
    case TaskDialog::Icon::Warning: return QStyle::SP_MessageBoxWarning;
    case TaskDialog::Icon::Question: return QStyle::SP_MessageBoxQuestion;
    case TaskDialog::Icon::None: break;
    }
    // Reached for Icon::None and for any value outside the listed cases.
    return QStyle::SP_CustomBase;
}

} // namespace

TaskDialogWindow::TaskDialogWindow(const TaskDialog &dialog, QWidget *parent)
    : QDialog(parent), m_dialog(dialog), m_result(dialog.defaultResult)
{
    setObjectName(QStringLiteral("TaskDialog1"));
    outlineDialog(this);
    setWindowTitle(dialog.title);
    auto *layout = new QVBoxLayout(this);
    m_layout = layout;

    auto *head = new QHBoxLayout;
    const QStyle::StandardPixmap icon = pixmapOf(dialog.icon);
    // Without a picture the head row holds the instruction alone, which then takes the whole
    // width.
    if (icon != QStyle::SP_CustomBase) {
        auto *picture = new QLabel(this);
        picture->setPixmap(style()->standardIcon(icon).pixmap(32, 32));
        head->addWidget(picture, 0, Qt::AlignTop);
    }
    auto *instruction = new QLabel(dialog.instruction, this);
    instruction->setObjectName(QStringLiteral("instruction"));
    // Plain text, so markup-like characters in the instruction are shown as typed.
    instruction->setTextFormat(Qt::PlainText);
    QFont bold = instruction->font();
    bold.setBold(true);
    // The instruction is 1.3 times the label's font, e.g. 10pt becomes 13pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    instruction->setFont(bold);
    head->addWidget(instruction, 1);
    layout->addLayout(head);

    auto *content = new QLabel(dialog.content, this);
    content->setObjectName(QStringLiteral("content"));
    content->setTextFormat(Qt::PlainText);
    content->setWordWrap(true);
    layout->addWidget(content);

    if (!dialog.expandedText.isEmpty()) {
        auto *toggle = new QPushButton(dialog.expandCaption, this);
        toggle->setObjectName(QStringLiteral("expand"));
        toggle->setFlat(true);
        toggle->setAutoDefault(false);
        toggle->setMinimumHeight(40);
        auto *expanded = new QLabel(dialog.expandedText, this);
        expanded->setObjectName(QStringLiteral("expandedText"));
        expanded->setTextFormat(Qt::PlainText);
        expanded->hide();
        // The connection's context is the window, and toggle and expanded are its children, so the
        // captured pointers live as long as the slot can run; the caption switches to
        // collapseCaption while the text shows.
        connect(toggle, &QPushButton::clicked, this, [this, toggle, expanded] {
            expanded->setVisible(!expanded->isVisible());
            toggle->setText(expanded->isVisible() ? m_dialog.collapseCaption : m_dialog.expandCaption);
        });
        layout->addWidget(toggle, 0, Qt::AlignLeft);
        layout->addWidget(expanded);
    }

    // Index of the first button in the vertical layout, e.g. head 0 and content 1 give 2, or 4
    // with the expand button and its text.
    m_buttonsAt = layout->count();
    for (const TaskDialog::Button &b : dialog.buttons) {
        auto *button = new QPushButton(b.caption, this);
        button->setObjectName(QStringLiteral("command%1").arg(b.result));
        button->setMinimumHeight(48);
        // Enter answers with the default button only, never with whichever
        // button happens to have the focus.
        button->setAutoDefault(false);
        // Only the button whose result equals defaultResult becomes default; if none matches,
        // Enter presses no button.
        button->setDefault(b.result == dialog.defaultResult);
        if (b.result == dialog.defaultResult)
            button->setFocus();
        // Copied, so the slot does not refer to the loop's element after the loop ends.
        const int result = b.result;
        connect(button, &QPushButton::clicked, this, [this, result] {
            m_result = result;
            // Marks an answer by button; closing with Escape or the title bar leaves it false and
            // run() returns Cancelled.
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
            picture->setPixmap(style()->standardIcon(footIcon).pixmap(16, 16));
            foot->addWidget(picture);
        }
        auto *footer = new QLabel(dialog.footer, this);
        footer->setObjectName(QStringLiteral("footer"));
        footer->setTextFormat(Qt::PlainText);
        footer->setWordWrap(true);
        foot->addWidget(footer, 1);
        layout->addLayout(foot);
    }

    // A time-out of zero or below builds no timer and m_timer stays null.
    if (dialog.timeoutMs > 0) {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        m_timer->setInterval(dialog.timeoutMs);
        // The time-out answers with defaultResult even when no button carries that result.
        connect(m_timer, &QTimer::timeout, this, [this] {
            m_result = m_dialog.defaultResult;
            m_answered = true;
            accept();
        });
    }
}

QLineEdit *TaskDialogWindow::addInput()
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("input"));
    edit->setMinimumHeight(40);
    // Post-increment: the edit takes the buttons' old place and the next input goes below it but
    // still above the buttons.
    m_layout->insertWidget(m_buttonsAt++, edit);
    return edit;
}

void TaskDialogWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred after the base class has shown the window, at every showing.
    centreOverParent(this);
}

int TaskDialogWindow::run()
{
    // Reset so that a second run() does not repeat the previous answer; result() reads
    // defaultResult after a cancel.
    m_result = m_dialog.defaultResult;
    m_answered = false;
    // The timer counts from run(), not from construction, and is stopped after exec() so it cannot
    // fire into a later run.
    if (m_timer)
        m_timer->start();
    exec();
    if (m_timer)
        m_timer->stop();
    return m_answered ? m_result : Cancelled;
}

} // namespace jux
