#pragma once

#include "core/session/prompts.h"

class QWidget;

namespace jux {

// Prompts shown to the person as modal dialogs over the active window.
class WindowedPrompts : public Prompts
{
public:
    void message(const QString &text) override;
};

} // namespace jux
