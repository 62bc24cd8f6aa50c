#pragma once

#include <functional>
#include <string>

#include "game/toolkit/ads/IInterstial.h"
#include "game/toolkit/ads/IRewardedAd.h"
#include "game/toolkit/mediation/IBannerAd.h"
#include "game/toolkit/observer/EventHandler.h"

namespace Orlix::OrlixToolKit::Runtime {

// The ad back-end while ads are switched off: it shows nothing and reports every ad as shown
// and closed at once, so pacing and rewards behave as if the player had watched it.
class DummyAdsImplementation : public IRewardedAd, public IInterstial, public IBannerAd {
public:
    DummyAdsImplementation();

    void ShowRewarded(const std::string& placementId, std::function<void()> rwCompleted,
                      std::function<void()> rwClosed) override;
    void ShowInterstitial(const std::string& placementID) override;
    void ShowBanner() override;
    void HideBanner() override;

private:
    EventHandler _OnInterShown;
    EventHandler _OnInterHiden;
    EventHandler _OnRWShown;
    EventHandler _OnRWHiden;
};

}  // namespace Orlix::OrlixToolKit::Runtime
