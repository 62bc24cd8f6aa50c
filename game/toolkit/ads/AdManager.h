#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/toolkit/ads/AdsLimiter.h"
#include "game/toolkit/ads/IInterstial.h"
#include "game/toolkit/ads/IRewardedAd.h"
#include "game/toolkit/observer/EventHandler.h"

namespace Orlix::OrlixToolKit::Runtime {

// The one way to show advertisements. Interstitial requests are counted, kept off the levels
// reserved for the subscription offer and paced by the limiter; rewarded requests pass
// straight to the back-end. With the setting on, it asks for an interstitial after every
// level win and fail by itself.
class AdManager {
public:
    AdManager(std::shared_ptr<IInterstial> interstitialSystem,
              std::shared_ptr<IRewardedAd> rewardedSystem, std::unique_ptr<AdsLimiter> adsLimiter);
    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    void ShowInterstitialAd(const std::string& placementId);
    void ShowRewardedAd(const std::string& placementId, std::function<void()> rwCompleted,
                        std::function<void()> rwClosed);

private:
    void OnLevelWin(const std::string& eventName, const Parameter& parametrs);
    void OnLevelFail(const std::string& eventName, const Parameter& parametrs);

    std::shared_ptr<IInterstial> _interstitialSystem;
    std::shared_ptr<IRewardedAd> _rewardedSystem;
    std::unique_ptr<AdsLimiter> _adsLimiter;
    int _playedLvl = 0;
    bool _useAutoInter = false;
};

}  // namespace Orlix::OrlixToolKit::Runtime
