#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/toolkit/analytics/ISDKInit.h"
#include "game/toolkit/mediation/IBannerAd.h"
#include "game/toolkit/observer/EventHandler.h"
#include "game/toolkit/sdk/MediationAdInfo.h"
#include "game/toolkit/sdk/MediationReward.h"
#include "game/toolkit/sdk/MediationSdkConfiguration.h"

namespace Orlix::OrlixToolKit::Runtime {

namespace Sdk {
class IMediationSdk;
}

// Starts the mediation service: turns its callbacks into the toolkit's named ad events,
// records consent, and once the service is up loads the ads and shows the banner.
class ApplovingInit : public ISDKInit, public IBannerAd {
public:
    ApplovingInit();
    ~ApplovingInit() override;
    ApplovingInit(const ApplovingInit&) = delete;
    ApplovingInit& operator=(const ApplovingInit&) = delete;

    void Initilize() override;
    void ShowBanner() override;
    void HideBanner() override;

    EventHandler2 OnRecievedRewardObserverCallBack;

private:
    bool _mediattorDebugging() const { return false; }
    void AfterConsentCallback();
    void OnSdkInitialized(const Sdk::MediationSdkConfiguration& configuration);
    void OnAdRecievedReward(const std::string& name, const Sdk::MediationReward& reward,
                            const Sdk::MediationAdInfo& adinfo);
    void InitializeInterstitialAds();
    void LoadInterstitial(const std::string& unit);
    void InitializeRewardedAds();
    void LoadRewardedAd(const std::string& unit);
    void InitializeBannerAds();
    // Subscriptions to the service's callbacks, undone when this starter goes.
    void Unplug();

    std::string _consentKey = "AcceptedConcent";
    Sdk::IMediationSdk& _sdk;
    std::vector<std::function<void()>> _unplug;
};

}  // namespace Orlix::OrlixToolKit::Runtime
