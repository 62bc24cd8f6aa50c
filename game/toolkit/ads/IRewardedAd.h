#pragma once

#include <functional>
#include <string>

namespace Orlix::OrlixToolKit::Runtime {

// Shows rewarded advertisements. `rwCompleted` means the reward is earned, `rwClosed` that
// the ad is gone.
class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    virtual void ShowRewarded(const std::string& placementId, std::function<void()> rwCompleted,
                              std::function<void()> rwClosed) = 0;
};

}  // namespace Orlix::OrlixToolKit::Runtime
