#include "core/text/yarim_yuvarla.h"

#include <cmath>

namespace jux {

double yarim_yuvarla(long double x)
{
    long double whole = std::trunc(x);
    if (x - whole >= 0.5L)
        whole += 1.0L;
    // Adding +0 turns the -0 that truncating -0.5 leaves into 0, so an
    // amount that rounds to nothing never prints as "-0".
    return double(whole + 0.0L);
}

} // namespace jux
