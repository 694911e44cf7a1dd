#pragma once

#include "core/session/prompts.h"

#include <QList>
#include <QQueue>
#include <QStringList>

namespace jux::test {

// Answers every question from a script and keeps a record of what was asked.
// An unscripted pad answers "0" (cancelled); an unscripted task dialog its
// default button.
class ScriptedPrompts : public Prompts
{
public:
    void message(const QString &text) override { messages << text; }

    QString passwordPad(int code) override
    {
        passwordCodes << code;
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
        return taskAnswers.isEmpty() ? dialog.defaultResult : taskAnswers.dequeue();
    }

    void closedBills(int mode) override { closedBillsModes << mode; }
    void cashierReport(int mode) override { cashierReportModes << mode; }

    QQueue<QString> passwordAnswers;
    QQueue<QString> numberAnswers;
    QQueue<int> taskAnswers;

    QStringList messages;
    QList<int> passwordCodes;
    QList<int> numberModes;
    QList<TaskDialog> taskDialogs;
    QList<int> closedBillsModes;
    QList<int> cashierReportModes;
};

} // namespace jux::test
