#include "game/toolkit/helpers/WallClock.h"

#include <algorithm>
#include <limits>

#include "game/toolkit/sdk/ToolkitHost.h"

namespace Orlix::OrlixToolKit::Runtime {

WallClock::TimePoint WallClock::Now() {
    return Sdk::ToolkitHost::Now();
}

int WallClock::WholeSeconds(TimePoint from, TimePoint to) {
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(to - from).count();
    return static_cast<int>(std::clamp<long long>(seconds, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace Orlix::OrlixToolKit::Runtime
