#pragma once

class QProcess;

namespace jux {

// Waits for a started program to end, at most `limitMs`, while the event
// loop runs without user input: the windows keep painting (a person sees a
// notice, not a frozen screen) and no click starts anything meanwhile. A
// program still running at the limit is killed. True when it ended by
// itself within the limit.
bool waitWithoutFreezing(QProcess &process, int limitMs);

} // namespace jux
