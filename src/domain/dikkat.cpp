/*
 * Builds the program's TaskDialog values for warnings, typed-text questions and the exit question.
 * Only the Session overload actually shows a dialog, through the session's prompts.
 * questionTimeoutMs reads the dialog wait from the terminal's settings.
 */
#include "domain/dikkat.h"

#include "domain/terminal_settings.h"

namespace jux {

TaskDialog dikkat(TaskDialog::Icon icon, const QString &instruction, const QString &content,
                  const QString &expandedText, int tamam)
{
    TaskDialog d;
    d.title = QStringLiteral("D I K K A T");
    d.icon = icon;
    d.instruction = instruction;
    d.content = content;
    d.expandedText = expandedText;
    d.buttons = {{QStringLiteral("Tamam"), tamam}};
    d.defaultResult = tamam;
    return d;
}

TaskDialog dikkatInput(const QString &content, const QString &expandedText)
{
    TaskDialog d;
    d.title = QStringLiteral("DIKKAT");
    d.content = content;
    d.expandedText = expandedText;
    d.buttons = {{QStringLiteral("Tamam"), 1}};
    d.defaultResult = 1;
    return d;
}

void dikkat(Session &s, const QString &text)
{
    TaskDialog d = dikkat(TaskDialog::Icon::Warning, text);
    // Replaces the title the builder set, keeping its warning icon and its single "Tamam" button.
    d.title = QStringLiteral("D İ K K A T . . .");
    s.prompts->taskDialog(d);
}

TaskDialog exitQuestion(int timeoutMs)
{
    TaskDialog d;
    d.title = QStringLiteral("DIKKAT");
    d.instruction = QStringLiteral(" Programı Kapatmak İstiyor musunuz ? ");
    d.content = QStringLiteral("Program Kapatılıyor");
    d.expandedText = QStringLiteral("Devam Etmek İçin Onaylayınız");
    d.buttons = {{QStringLiteral("Programdan Çıkış"), kProgramdanCikis}, {QStringLiteral("İşlemi İptal Et"), 101}};
    // The default is 101, the cancel button, so a timeout or a dismissal keeps the program
    // running.
    d.defaultResult = 101;
    d.timeoutMs = timeoutMs;
    return d;
}

int questionTimeoutMs(Session &s)
{
    const double sorusure = readTerminalSettings(s.db(), s.ctx.lblpcadi).sorusure;
    // A zero or negative sorusure gives 0, and a fraction is truncated: 1500.7 becomes 1500.
    return sorusure > 0 ? int(sorusure) : 0;
}

} // namespace jux
