#pragma once

#include <functional>
#include <string>

#include "game/toolkit/ads/IInterstial.h"
#include "game/toolkit/ads/IRewardedAd.h"
#include "game/toolkit/mediation/IAdAvaliability.h"
#include "game/toolkit/observer/EventHandler.h"
#include "game/toolkit/sdk/MediationAdInfo.h"
#include "game/toolkit/sdk/MediationReward.h"

namespace Orlix::OrlixToolKit::Runtime {

namespace Sdk {
class IMediationSdk;
}

// Interstitial and rewarded ads on the mediation service. Every closed or failed ad is
// replaced by a new load at once. A rewarded ad's reward and close reach the caller's
// callbacks once each; a reward that comes after the close is not delivered.
class ApplovingAds : public IInterstial, public IRewardedAd, public IAdAvaliability {
public:
    ApplovingAds();
    ~ApplovingAds() override;
    ApplovingAds(const ApplovingAds&) = delete;
    ApplovingAds& operator=(const ApplovingAds&) = delete;

    bool IsRewardedVideoReady() const;
    bool IsInterstitialReady() const;
    bool IsBannerReady() const;

    bool IsAdAvaliable(AdTypes type) override;
    void ShowInterstitial(const std::string& placementID) override;
    void ShowRewarded(const std::string& placementId, std::function<void()> rwCompleted,
                      std::function<void()> rwClosed) override;

private:
    void OnAdReward(const std::string& name, const Sdk::MediationReward& reward,
                    const Sdk::MediationAdInfo& info);
    void OnAdClose(const std::string& name, const Parameter& info);

    // The reloads.
    void OnInterstitialFailed(const std::string& name, const Parameter& error,
                              const Parameter& info);
    void OnRewardedFailed(const std::string& name, const Parameter& error, const Parameter& info);
    void OnInterstitialHiden(const std::string& name, const Parameter& info);
    void OnRewardedHiden(const std::string& name, const Parameter& info);

    std::function<void()> _rwRewarded;
    std::function<void()> _rwClosed;
    std::string _interstitialKey;
    std::string _rewardedKey;
    Sdk::IMediationSdk& _sdk;
    // Close handlers and reward subscriptions still in place (a request made while another
    // was on screen adds a second of each).
    int _openRequests = 0;
};

}  // namespace Orlix::OrlixToolKit::Runtime
