#pragma once

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// The analytics service's own ad types.
enum class AnalyticsAdType {
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6,
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
