#pragma once

namespace Orlix::OrlixToolKit::Runtime {

// Whether the count `c` falls on the interval `n`: c modulo n is 0, the remainder taking the
// sign of c; for n = 0 the remainder is c itself, so only 0 is on it. Worked in 64 bits so no
// count and interval overflow (the smallest int modulo -1 would).
constexpr bool IsOnInterval(long long c, long long n) {
    return (n == 0 ? c : c % n) == 0;
}

}  // namespace Orlix::OrlixToolKit::Runtime
