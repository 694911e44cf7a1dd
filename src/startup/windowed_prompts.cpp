/*
 * Answers the session's prompts with modal dialogs over the active window: a plain-text message
 * box under the application's display name, and a TaskDialogWindow whose run() result, Cancelled
 * included, is returned unchanged. numberPad, closedBills and cashierReport run the matching form
 * from m_forms when both it and the form exist. Their mode arguments are not read.
 */
#include "startup/windowed_prompts.h"

#include "startup/forms.h"
#include "startup/task_dialog_window.h"

#include <QApplication>
#include <QMessageBox>

namespace jux {

void WindowedPrompts::message(const QString &text)
{
    // With no active window Qt gives nullptr, and the box opens as a top-level window.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

QString WindowedPrompts::passwordPad(int sifresor_modu)
{
    Q_UNUSED(sifresor_modu);
    return QStringLiteral("0");
}

QString WindowedPrompts::numberPad(int indt_modu)
{
    Q_UNUSED(indt_modu);
    // No forms or no such form shows nothing, and the same text is returned either way.
    if (m_forms && m_forms->indt_frm)
        m_forms->indt_frm->exec();
    return QStringLiteral("0");
}

int WindowedPrompts::taskDialog(const TaskDialog &dialog)
{
    // Lives on the stack: built, run modally and destroyed within this call.
    TaskDialogWindow window(dialog, QApplication::activeWindow());
    return window.run();
}

void WindowedPrompts::closedBills(int kapaliadisyon_modu)
{
    Q_UNUSED(kapaliadisyon_modu);
    if (m_forms && m_forms->kapaliadisyon_frm)
        m_forms->kapaliadisyon_frm->exec();
}

void WindowedPrompts::cashierReport(int reeel_modu)
{
    Q_UNUSED(reeel_modu);
    if (m_forms && m_forms->reeel_frm)
        m_forms->reeel_frm->exec();
}

} // namespace jux
