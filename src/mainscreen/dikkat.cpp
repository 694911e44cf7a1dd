/*
 * Builds the main screen's one-button warning dialog and turns the terminal's question time into a
 * task-dialog timeout.
 */
#include "mainscreen/dikkat.h"

#include "domain/terminal_settings.h"

namespace jux {

TaskDialog dikkat(TaskDialog::Icon icon, const QString &instruction, const QString &content,
                  const QString &expandedText)
{
    TaskDialog d;
    d.title = QStringLiteral("D I K K A T");
    d.icon = icon;
    d.instruction = instruction;
    d.content = content;
    d.expandedText = expandedText;
    d.buttons = {{QStringLiteral("Tamam"), 1}};
    d.defaultResult = 1;
    return d;
}

int questionTimeoutMs(Session &s)
{
    const double sorusure = readTerminalSettings(s.db(), s.ctx.lblpcadi).sorusure;
    // A zero or negative sorusure yields 0; a fraction is truncated, e.g. 2500.7 gives 2500.
    return sorusure > 0 ? int(sorusure) : 0;
}

} // namespace jux
