#pragma once

#include <functional>

class QWidget;

namespace jux {

class Prompts;

// Runs one handler of a window. A database error ends the handler there:
// its message (Turkish, naming the server and the database) is shown over
// the window, the driver's detail goes to the log, and the window stays as
// it was, ready for the next try. Returns false when the handler ended so.
//
// Every handler of every window runs through here, so that a lost
// connection never ends the program with an uncaught exception.
bool guarded(QWidget *window, Prompts *prompts, const std::function<void()> &handler);

} // namespace jux
