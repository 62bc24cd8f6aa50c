#pragma once

#include <chrono>

namespace Orlix::OrlixToolKit::Runtime {

// Durations of the toolkit are whole seconds of wall-clock time.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The toolkit's "now": the host's clock, which tests replace.
    static TimePoint Now();
    // Whole seconds from `from` to `to`, truncated toward zero and held to the int range.
    static int WholeSeconds(TimePoint from, TimePoint to);
};

}  // namespace Orlix::OrlixToolKit::Runtime
