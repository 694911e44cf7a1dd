#pragma once

#include "core/session/task_dialog.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QPushButton;
class QTimer;

namespace jux {

// Shows a TaskDialog: bold instruction, content, an expandable text and one
// button per command. With a time-out the default button answers by itself.
class TaskDialogWindow : public QDialog
{
    Q_OBJECT

public:
    explicit TaskDialogWindow(const TaskDialog &dialog, QWidget *parent = nullptr);

    // What run() gives when the window was closed without a button.
    static constexpr int Cancelled = -1;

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
