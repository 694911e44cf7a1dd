#pragma once

#include "core/session/session.h"
#include "core/session/task_dialog.h"

namespace jux {

// The program's warning: title "D I K K A T", `icon`, the texts and one
// button "Tamam" giving `tamam`, which is also the answer of a dialog
// closed without one. A question puts its own buttons in its place.
TaskDialog dikkat(TaskDialog::Icon icon, const QString &instruction, const QString &content = {},
                  const QString &expandedText = {}, int tamam = 1);

// A question answered by typing a text (Prompts::inputText): title
// "DIKKAT", the question as its content, and one button "Tamam", since a
// touch screen has no Enter key to give the text with.
TaskDialog dikkatInput(const QString &content, const QString &expandedText = {});

// Shows `text` in a warning titled "D İ K K A T . . .", as the bill and
// closing messages look.
void dikkat(Session &s, const QString &text);

// The question before the program ends: "Programdan Çıkış" gives
// kProgramdanCikis. Enter, Escape and a dialog that closes by itself after
// `timeoutMs` keep the program: only a deliberate touch ends it.
constexpr int kProgramdanCikis = 100;
TaskDialog exitQuestion(int timeoutMs = 0);

// How long the main screen's task dialogs wait before they answer with their
// default button: the terminal's question time (sorusure), 0 = for ever.
int questionTimeoutMs(Session &s);

} // namespace jux
