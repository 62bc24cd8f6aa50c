#pragma once

#include <chrono>

namespace Orlix::OrlixToolKit::Runtime {

// A key and a time for the last interstitial; the time is not stored anywhere and reads as
// now, so nothing relies on it.
class AdsStaticData {
public:
    static constexpr const char* LastInterTimeKey = "LastInterTimeKey";
    static std::chrono::system_clock::time_point LastInterTime();
    static void SetLastInterTime(std::chrono::system_clock::time_point) {}
};

}  // namespace Orlix::OrlixToolKit::Runtime
