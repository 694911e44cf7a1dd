#pragma once

#include "core/session/task_dialog.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QPushButton;
class QTimer;

namespace jux {

// Shows a TaskDialog: its title inside it (no title bar shows it on a
// kiosk terminal), the bold instruction, the content, an expandable text
// and one button per command, each a fingertip high. With a time-out the
// default button answers by itself. It opens centred over the window it is
// shown for, in front of it.
class TaskDialogWindow : public QDialog
{
    Q_OBJECT

public:
    explicit TaskDialogWindow(const TaskDialog &dialog, QWidget *parent = nullptr);

    // What run() gives when the window was closed without a button.
    static constexpr int Cancelled = -1;

    // A plain message over `over` (none: the screen's centre): the text and
    // one button "Tamam". Returns once the person has confirmed it.
    static void message(QWidget *over, const QString &title, const QString &text);

    // Whether the dialog's expandable text says anything that its
    // instruction and content do not: only then is there an expander.
    static bool hasExpandableText(const TaskDialog &dialog);

    // Adds a line of input above the buttons.
    QLineEdit *addInput();

    // The result of the button chosen, or the default after a time-out.
    int result() const { return m_result; }
    int run();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TaskDialog m_dialog;
    int m_result;
    QTimer *m_timer = nullptr;
    QVBoxLayout *m_layout = nullptr;
    int m_buttonsAt = 0;
    bool m_answered = false;
};

} // namespace jux
