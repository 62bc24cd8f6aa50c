#pragma once

namespace Orlix::OrlixToolKit::Runtime {

// The member names are the text of the named events (see AdEventsNameCreator).
enum class AdTypes { Banner = 0, Interstitial = 1, Rewarded = 2 };

}  // namespace Orlix::OrlixToolKit::Runtime
