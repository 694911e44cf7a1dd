#pragma once

#include "core/session/prompts.h"

#include <QList>
#include <functional>
#include <QQueue>
#include <QStringList>
#include <utility>

namespace jux::test {

// Answers every question from a script and keeps a record of what was asked.
// An unscripted pad answers "0" (cancelled); an unscripted task dialog its
// default button.
class ScriptedPrompts : public Prompts
{
public:
    void message(const QString &text) override
    {
        messages << text;
        if (onMessage)
            onMessage();
    }

    QString passwordPad(int code) override
    {
        passwordCodes << code;
        if (onPasswordPad)
            onPasswordPad(code);
        return passwordAnswers.isEmpty() ? QStringLiteral("0") : passwordAnswers.dequeue();
    }

    QString numberPad(int mode) override
    {
        numberModes << mode;
        return numberAnswers.isEmpty() ? QStringLiteral("0") : numberAnswers.dequeue();
    }

    int taskDialog(const TaskDialog &dialog) override
    {
        taskDialogs << dialog;
        if (onTaskDialog)
            std::exchange(onTaskDialog, nullptr)();
        return taskAnswers.isEmpty() ? dialog.defaultResult : taskAnswers.dequeue();
    }

    bool inputText(const TaskDialog &dialog, QString *text) override
    {
        inputDialogs << dialog;
        if (inputAnswers.isEmpty())
            return false;
        const QString answer = inputAnswers.dequeue();
        if (answer.isNull())
            return false; // a null answer stands for Cancel
        *text = answer;
        return true;
    }

    void orderEntry() override
    {
        ++orderEntries;
        if (onOrderEntry)
            onOrderEntry();
    }

    QString newTable() override
    {
        ++newTableRequests;
        return newTableAnswers.isEmpty() ? QString() : newTableAnswers.dequeue();
    }

    void customerPicker() override
    {
        ++customerPickers;
        if (onCustomerPicker)
            onCustomerPicker();
    }

    void invoice() override
    {
        ++invoices;
        if (onInvoice)
            onInvoice();
    }

    void courseFiring() override
    {
        ++courseFirings;
        if (onCourseFiring)
            onCourseFiring();
    }

    bool payment(double tutar_ed) override
    {
        payments << tutar_ed;
        return onPayment ? onPayment(tutar_ed) : false;
    }

    std::optional<QString> odenmezDetay() override
    {
        ++reasonDialogs;
        if (onOdenmezDetay)
            onOdenmezDetay();
        if (reasonAnswers.isEmpty())
            return QString(QLatin1String(""));
        const QString answer = reasonAnswers.dequeue();
        if (answer.isNull())
            return std::nullopt; // a null answer stands for Escape or the close box
        return answer;
    }

    void quickPayment() override
    {
        ++quickPayments;
        if (onQuickPayment)
            onQuickPayment();
    }

    void splitBill() override
    {
        ++splitBills;
        if (onSplitBill)
            onSplitBill();
    }

    void closedBills(int mode) override { closedBillsModes << mode; }

    // What the person was told: the messages, then the task dialogs'
    // instructions.
    QStringList told() const
    {
        QStringList out = messages;
        for (const TaskDialog &d : taskDialogs)
            out << d.instruction;
        return out;
    }
    void cashierReport(int mode) override { cashierReportModes << mode; }

    QQueue<QString> passwordAnswers;
    QQueue<QString> numberAnswers;
    QQueue<int> taskAnswers;
    QQueue<QString> inputAnswers;      // a null QString answers Cancel
    QQueue<QString> newTableAnswers;
    std::function<void()> onOrderEntry; // runs while order entry would be open
    std::function<void()> onCustomerPicker; // chooses as the picker would
    std::function<void()> onCourseFiring;
    std::function<void()> onInvoice;       // runs while the invoice window would be open
    std::function<void()> onQuickPayment; // pays as the window would
    std::function<void(int)> onPasswordPad; // runs while the pad would be open (its follow-ups)
    std::function<bool(double)> onPayment;  // pays as the payment dialog would; true: the table closed
    std::function<void()> onOdenmezDetay;   // runs while the reason dialog would be open
    std::function<void()> onMessage;        // runs while a message would be open
    std::function<void()> onSplitBill;      // settles as the split-bill window would
    std::function<void()> onTaskDialog;     // runs once, while the next task dialog would be open
    QQueue<QString> reasonAnswers;          // the reasons typed; none: nothing typed; a null one: cancelled

    QStringList messages;
    QList<int> passwordCodes;
    QList<int> numberModes;
    QList<TaskDialog> taskDialogs;
    QList<int> closedBillsModes;
    QList<int> cashierReportModes;
    QList<double> payments;           // the payable each payment dialog was opened with
    QList<TaskDialog> inputDialogs;
    int orderEntries = 0;
    int newTableRequests = 0;
    int customerPickers = 0;
    int courseFirings = 0;
    int invoices = 0;
    int reasonDialogs = 0;
    int quickPayments = 0;
    int splitBills = 0;
};

} // namespace jux::test
