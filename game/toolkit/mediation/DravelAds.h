#pragma once

#include <functional>
#include <string>

#include "game/toolkit/ads/IInterstial.h"
#include "game/toolkit/ads/IRewardedAd.h"
#include "game/toolkit/mediation/IAdAvaliability.h"
#include "game/toolkit/observer/EventHandler.h"

namespace Orlix::OrlixToolKit::Runtime {

// The ad back-end for a publisher that shows ads itself: it declares the ad events so their
// consumers can attach, and shows nothing.
class DravelAds : public IInterstial, public IRewardedAd, public IAdAvaliability {
public:
    DravelAds();
    ~DravelAds() override;
    DravelAds(const DravelAds&) = delete;
    DravelAds& operator=(const DravelAds&) = delete;

    bool IsAdAvaliable(AdTypes) override { return false; }
    void ShowInterstitial(const std::string&) override {}
    void ShowRewarded(const std::string&, std::function<void()>, std::function<void()>) override {}

private:
    EventHandler _OnInterShown;
    EventHandler _OnInterHiden;
    EventHandler _OnRWShown;
    EventHandler _OnRWHiden;
};

}  // namespace Orlix::OrlixToolKit::Runtime
