/*
 * Implements the session's prompts as modal windows. Messages, task dialogs and text boxes are
 * built fresh for each call over the asking window; the pads, pickers and payment screens are
 * windows held by the Forms object given through setForms. Each call that needs one of those
 * windows first checks that Forms is set and that the window exists. When either is missing it
 * falls back to a neutral answer ("0", an empty string, nullopt or false) or does nothing.
 */
#include "app/windowed_prompts.h"

#include "app/forms.h"
#include "widgets/screen_placement.h"
#include "widgets/task_dialog_window.h"

#include <QApplication>
#include <QLineEdit>

namespace jux {

void WindowedPrompts::message(const QString &text)
{
    TaskDialogWindow::message(askingWindow(), QApplication::applicationDisplayName(), text);
}

QString WindowedPrompts::passwordPad(int sifresor_modu)
{
    // Without the pad the answer is the text "0", the same fallback numberPad gives.
    if (!m_forms || !m_forms->sifresor_frm)
        return QStringLiteral("0");
    return m_forms->sifresor_frm->run(sifresor_modu);
}

QString WindowedPrompts::numberPad(int indt_modu)
{
    if (!m_forms || !m_forms->indt_frm)
        return QStringLiteral("0");
    return m_forms->indt_frm->run(indt_modu);
}

int WindowedPrompts::taskDialog(const TaskDialog &dialog)
{
    TaskDialogWindow window(dialog, askingWindow());
    const int result = window.run();
    // Closed without a button: as if it had closed by itself.
    return result == TaskDialogWindow::Cancelled ? dialog.defaultResult : result;
}

bool WindowedPrompts::inputText(const TaskDialog &dialog, QString *text)
{
    TaskDialogWindow window(dialog, askingWindow());
    QLineEdit *edit = window.addInput();
    edit->clear();
    if (dialog.secretInput)
        edit->setEchoMode(QLineEdit::Password);
    // Any button counts as confirming; only closing the window without one leaves *text untouched
    // and returns false.
    const bool confirmed = window.run() != TaskDialogWindow::Cancelled;
    if (confirmed)
        *text = edit->text();
    return confirmed;
}

void WindowedPrompts::orderEntry()
{
    if (m_forms && m_forms->ekle_frm)
        m_forms->ekle_frm->exec();
}

QString WindowedPrompts::newTable()
{
    if (m_forms && m_forms->yenimasa_frm)
        return m_forms->yenimasa_frm->run();
    return QString();
}

void WindowedPrompts::customerPicker()
{
    if (m_forms && m_forms->carisec_frm)
        m_forms->carisec_frm->run();
}

void WindowedPrompts::invoice()
{
    // Goes by instance name through execWindow rather than a member, so the invoice window is
    // created on first use if it is a back-office one.
    if (m_forms)
        m_forms->execWindow(QStringLiteral("fatura_frm"));
}

void WindowedPrompts::courseFiring()
{
    if (m_forms && m_forms->mars_frm)
        m_forms->mars_frm->exec();
}

bool WindowedPrompts::payment(double tutar_ed)
{
    // Also false when Forms or the payment window is absent, so a missing window reads as a
    // payment not made.
    return m_forms && m_forms->hesap_frm && m_forms->hesap_frm->run(tutar_ed);
}

std::optional<QString> WindowedPrompts::odenmezDetay()
{
    if (m_forms && m_forms->odenmez_detay_frm)
        return m_forms->odenmez_detay_frm->run();
    return std::nullopt;
}

void WindowedPrompts::quickPayment()
{
    if (m_forms && m_forms->hizlihesap_frm)
        m_forms->hizlihesap_frm->exec();
}

void WindowedPrompts::splitBill()
{
    if (m_forms && m_forms->hesapbol_frm)
        m_forms->hesapbol_frm->exec();
}

void WindowedPrompts::closedBills(int kapaliadisyon_modu)
{
    if (m_forms && m_forms->kapaliadisyon_frm)
        m_forms->kapaliadisyon_frm->run(kapaliadisyon_modu);
}

void WindowedPrompts::cashierReport(int reeel_modu)
{
    if (!m_forms)
        return;
    // window<T> creates the cashier report window on first use and casts it; a null result, from
    // an unknown name or a failed cast, skips the run.
    if (auto *w = m_forms->window<Treeel_frm>(QStringLiteral("reeel_frm")))
        w->run(reeel_modu);
}

} // namespace jux
