#include "core/printing/bekle.h"

#include "core/devices/clock.h"

#include <cmath>

namespace jux {

void bekle(Clock &clock, double days)
{
    WaitCarry carry;
    bekle(clock, days, carry);
}

void bekle(Clock &clock, double days, WaitCarry &carry)
{
    if (!(days > 0))
        return;
    // Microseconds hold 3e-6 days exactly (259200); milliseconds do not.
    carry.dueUs += std::llround(days * 86400.0e6);
    const long long dueMs = (carry.dueUs + 999) / 1000;
    const long long ms = dueMs - carry.waitedMs;
    if (ms <= 0)
        return;
    clock.wait(ms);
    carry.waitedMs += ms;
}

} // namespace jux
