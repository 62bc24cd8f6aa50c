/*
 * Reads the wall clock on each call, so successive calls can return different times.
 */
#include "game/toolkit/ads/AdsStaticData.h"

#include "game/toolkit/helpers/WallClock.h"

namespace Orlix::OrlixToolKit::Runtime {

std::chrono::system_clock::time_point AdsStaticData::LastInterTime() {
    return WallClock::Now();
}

}  // namespace Orlix::OrlixToolKit::Runtime
