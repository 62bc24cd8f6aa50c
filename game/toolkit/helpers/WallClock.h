#pragma once

#include <chrono>

namespace Orlix::OrlixToolKit::Runtime {

// Durations of the toolkit are whole seconds of wall-clock time.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The toolkit's "now": the host's clock, which tests replace.
    static TimePoint Now();
    // From now on the toolkit's clock runs with the game's unscaled time, from the wall time
    // of this call: runs with a fixed frame time (headless, scripts, recordings) then pace
    // advertisements and time levels by the time played, whatever the machine's speed.
    static void FollowGameTime();
    // Whole seconds from `from` to `to`, truncated toward zero and held to the int range.
    static int WholeSeconds(TimePoint from, TimePoint to);
};

}  // namespace Orlix::OrlixToolKit::Runtime
