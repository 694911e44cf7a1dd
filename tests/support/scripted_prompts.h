#pragma once

#include "core/session/prompts.h"

#include <QStringList>

namespace jux::test {

// Answers every question from a script and keeps a record of what was asked.
class ScriptedPrompts : public Prompts
{
public:
    void message(const QString &text) override { messages << text; }

    QStringList messages;
};

} // namespace jux::test
