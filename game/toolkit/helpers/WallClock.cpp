/*
 * Serves the toolkit's time from the host's clock and can swap that clock for one that advances
 * with the game's unscaled time.
 */
#include "game/toolkit/helpers/WallClock.h"

#include <algorithm>
#include <limits>

#include "game/toolkit/sdk/ToolkitHost.h"

namespace Orlix::OrlixToolKit::Runtime {

WallClock::TimePoint WallClock::Now() {
    return Sdk::ToolkitHost::Now();
}

void WallClock::FollowGameTime() {
    const TimePoint start = std::chrono::system_clock::now();
    const double startTime = Sdk::ToolkitHost::UnscaledTime();
    // Both starting points are copied into the clock: if UnscaledTime was 10 at the call and is
    // now 25, Now gives the start plus 15 seconds.
    Sdk::ToolkitHost::SetClock([start, startTime] {
        const std::chrono::duration<double> played(Sdk::ToolkitHost::UnscaledTime() - startTime);
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(played);
    });
}

int WallClock::WholeSeconds(TimePoint from, TimePoint to) {
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(to - from).count();
    // Clamping comes before the cast: a gap of 3000000000 seconds becomes 2147483647 rather than a
    // wrapped value.
    return static_cast<int>(std::clamp<long long>(seconds, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace Orlix::OrlixToolKit::Runtime
