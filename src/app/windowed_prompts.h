#pragma once

#include "core/session/prompts.h"

namespace jux {

class Forms;

// Prompts shown to the person as modal dialogs over the active window; the
// pads and lists are the program's own windows, created once at start.
class WindowedPrompts : public Prompts
{
public:
    void setForms(Forms *forms) { m_forms = forms; }

    void message(const QString &text) override;
    QString passwordPad(int sifresor_modu) override;
    QString numberPad(int indt_modu) override;
    int taskDialog(const TaskDialog &dialog) override;
    bool inputText(const TaskDialog &dialog, QString *text) override;
    void orderEntry() override;
    QString newTable() override;
    void customerPicker() override;
    void invoice() override;
    void courseFiring() override;
    bool payment(double tutar_ed) override;
    std::optional<QString> odenmezDetay() override;
    void quickPayment() override;
    void splitBill() override;
    void closedBills(int kapaliadisyon_modu) override;
    void cashierReport(int reeel_modu) override;

private:
    Forms *m_forms = nullptr;
};

} // namespace jux
