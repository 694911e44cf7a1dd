#pragma once

#include <QString>

class QApplication;

namespace jux {

// The program's start: names the application, creates every window once in
// its fixed order, connects to the database named by the start-up file in
// `workingDir`, and hands over to the login keypad. Returns the exit code.
int runStartRoutine(QApplication &app, const QString &workingDir);

} // namespace jux
