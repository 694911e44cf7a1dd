/*
 * Catches DbError only; any other exception passes through. The driver detail goes to qWarning.
 * The message is shown through `prompts` when given, otherwise in a TaskDialogWindow titled with
 * the window's title.
 */
#include "widgets/window_guard.h"

#include "core/db/db_error.h"
#include "core/session/prompts.h"
#include "widgets/task_dialog_window.h"

#include <QWidget>
#include <QtGlobal>

namespace jux {

bool guarded(QWidget *window, Prompts *prompts, const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const DbError &e) {
        qWarning("%s", qPrintable(e.detail()));
        if (prompts)
            prompts->message(e.message());
        else
            TaskDialogWindow::message(window, window ? window->windowTitle() : QString(), e.message());
        return false;
    }
}

} // namespace jux
