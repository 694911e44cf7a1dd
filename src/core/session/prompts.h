#pragma once

#include <QString>

namespace jux {

// The one door through which an operation asks a person anything. The
// windowed implementation shows the real dialogs modally; tests answer from
// a script and keep a record of what was asked.
class Prompts
{
public:
    virtual ~Prompts() = default;

    // A plain message box; returns when the person has confirmed it.
    virtual void message(const QString &text) = 0;
};

} // namespace jux
