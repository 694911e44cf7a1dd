#pragma once

namespace jux {

class Clock;

// What a run of waits has asked for and what it has waited so far. The
// clock counts whole milliseconds while the callers ask for 3e-6 days
// (259.2 ms); carrying the remainder keeps a sheet of n lines at exactly
// n x 259.2 ms, rounded up once, instead of drifting by a fraction per line.
struct WaitCarry
{
    long long dueUs = 0;
    long long waitedMs = 0;
};

// Waits the given number of days through the clock and returns once at
// least that much time has passed. The clock measures elapsed time, so a
// wait across midnight ends on time.
void bekle(Clock &clock, double days);
void bekle(Clock &clock, double days, WaitCarry &carry);

} // namespace jux
