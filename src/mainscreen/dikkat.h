#pragma once

#include "core/session/session.h"
#include "core/session/task_dialog.h"

namespace jux {

// The main screen's warning: title "D I K K A T", one button "Tamam".
TaskDialog dikkat(TaskDialog::Icon icon, const QString &instruction, const QString &content,
                  const QString &expandedText);

// How long the main screen's task dialogs wait before they answer with their
// default button: the terminal's question time (sorusure), 0 = for ever.
int questionTimeoutMs(Session &s);

} // namespace jux
