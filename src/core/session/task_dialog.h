#pragma once

#include <QList>
#include <QString>

namespace jux {

// A task dialog: a title, an instruction, some content, an expandable text
// and command buttons, each with the result it gives. With a time-out above
// 0 an unanswered dialog closes by itself with its default button.
struct TaskDialog
{
    struct Button
    {
        QString caption;
        int result = 0;
    };
    enum class Icon { None, Information, Warning, Question };

    QString title;
    QString instruction;
    QString content;
    // The content is HTML (bold words, links) rather than plain text.
    bool richText = false;
    QString expandedText;
    QString expandCaption = QStringLiteral("Click to see more");
    QString collapseCaption = QStringLiteral("Click to hide");
    Icon icon = Icon::None;
    // A line under the buttons, always shown, with an icon of its own.
    QString footer;
    Icon footerIcon = Icon::None;
    QList<Button> buttons;
    int defaultResult = 0;
    int timeoutMs = 0;   // 0 or less: wait for an answer
    // An input line that shows dots, not what is typed (codes).
    bool secretInput = false;
};

} // namespace jux
