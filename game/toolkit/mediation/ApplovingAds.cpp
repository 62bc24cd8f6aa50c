/*
 * Shows full-screen ads through the mediation service and asks for a new one when an ad closes or
 * fails. Close and failure arrive as named events from EventsObserver, which ApplovingInit raises,
 * while the reward comes straight from the service's own event. ShowRewarded stores the caller's
 * two callbacks and attaches a close handler and a reward subscription for that request; OnAdClose
 * detaches them. _openRequests counts the pairs still attached, so that the destructor can remove
 * the rest.
 */
#include "game/toolkit/mediation/ApplovingAds.h"

#include <utility>

#include "game/toolkit/observer/EventsObserver.h"
#include "game/toolkit/observer/OrlixGamesLoger.h"
#include "game/toolkit/sdk/IMediationSdk.h"
#include "game/toolkit/sdk/ToolkitHost.h"
#include "game/toolkit/settings/SDKSettings.h"

namespace Orlix::OrlixToolKit::Runtime {

// Both unit keys are read once, so a later change in the settings does not reach this object. The
// failure events carry an error and an ad record and therefore need EventHandler2; the close
// events carry one parameter.
ApplovingAds::ApplovingAds() : _sdk(Sdk::ToolkitHost::Mediation()) {
    const auto settings = SDKSettings::Instance();
    _interstitialKey = settings->GetKey("MAX_InterKey");
    _rewardedKey = settings->GetKey("MAX_RewardedKey");
    auto& observer = EventsObserver::Instance();
    observer.RegisterAction("InterstitialFailed",
                            EventHandler2::Of(this, &ApplovingAds::OnInterstitialFailed));
    observer.RegisterAction("RewardedFailed",
                            EventHandler2::Of(this, &ApplovingAds::OnRewardedFailed));
    observer.RegisterAction("InterstitialHiden",
                            EventHandler::Of(this, &ApplovingAds::OnInterstitialHiden));
    observer.RegisterAction("RewardedHiden",
                            EventHandler::Of(this, &ApplovingAds::OnRewardedHiden));
}

// The observer and the service hold handlers bound to this object, so they must be gone before it
// dies. The handlers are built again from the same object and method, which is why none is stored.
ApplovingAds::~ApplovingAds() {
    auto& observer = EventsObserver::Instance();
    observer.RemoveAction("InterstitialFailed",
                          EventHandler2::Of(this, &ApplovingAds::OnInterstitialFailed));
    observer.RemoveAction("RewardedFailed",
                          EventHandler2::Of(this, &ApplovingAds::OnRewardedFailed));
    observer.RemoveAction("InterstitialHiden",
                          EventHandler::Of(this, &ApplovingAds::OnInterstitialHiden));
    observer.RemoveAction("RewardedHiden", EventHandler::Of(this, &ApplovingAds::OnRewardedHiden));
    // One pass for each request whose close never came: with two outstanding, two close handlers
    // and two reward subscriptions are removed.
    for (; _openRequests > 0; --_openRequests) {
        observer.RemoveAction("RewardedHiden", EventHandler::Of(this, &ApplovingAds::OnAdClose));
        _sdk.Rewarded().OnAdReceivedRewardEvent.Unsubscribe(this, &ApplovingAds::OnAdReward);
    }
}

bool ApplovingAds::IsRewardedVideoReady() const {
    // The service is asked about the unit only once it is up.
    return _sdk.IsInitialized() && _sdk.IsRewardedAdReady(_rewardedKey);
}

bool ApplovingAds::IsInterstitialReady() const {
    return _sdk.IsInitialized() && _sdk.IsInterstitialReady(_interstitialKey);
}

bool ApplovingAds::IsBannerReady() const {
    return _sdk.IsInitialized();
}

bool ApplovingAds::IsAdAvaliable(AdTypes type) {
    switch (type) {
        case AdTypes::Rewarded:
            return IsRewardedVideoReady();
        case AdTypes::Interstitial:
            return IsInterstitialReady();
        case AdTypes::Banner:
            break;
    }
    return false;
}

void ApplovingAds::ShowInterstitial(const std::string& placementID) {
    const bool ready = IsInterstitialReady();
    OrlixGamesLoger::DebugLog(std::string("ShownInter ") + (ready ? "True" : "False"));
    // Without a loaded ad the request ends with the log line; nothing is queued for later.
    if (ready) _sdk.ShowInterstitial(_interstitialKey, placementID, "");
}

void ApplovingAds::ShowRewarded(const std::string& placementId, std::function<void()> rwCompleted,
                                std::function<void()> rwClosed) {
    // When no ad is ready neither callback is kept or run, so a caller that waits for rwClosed has
    // to test IsAdAvaliable first.
    if (!IsRewardedVideoReady()) return;
    _sdk.ShowRewardedAd(_rewardedKey, placementId, "");
    _rwRewarded = std::move(rwCompleted);
    _rwClosed = std::move(rwClosed);
    _sdk.Rewarded().OnAdReceivedRewardEvent.Subscribe(this, &ApplovingAds::OnAdReward);
    EventsObserver::Instance().RegisterAction("RewardedHiden",
                                              EventHandler::Of(this, &ApplovingAds::OnAdClose));
    ++_openRequests;
}

void ApplovingAds::OnAdReward(const std::string&, const Sdk::MediationReward&,
                              const Sdk::MediationAdInfo&) {
    if (!_rwRewarded) return;
    // Moving the callback out first lets it call ShowRewarded again without the new callback being
    // wiped afterwards, and a repeated reward notice finds nothing to run. The explicit null is
    // needed because a moved-from std::function has an unspecified state.
    std::function<void()> rewarded = std::move(_rwRewarded);
    _rwRewarded = nullptr;
    rewarded();
}

void ApplovingAds::OnAdClose(const std::string&, const Parameter&) {
    if (_rwClosed) {
        std::function<void()> closed = std::move(_rwClosed);
        _rwClosed = nullptr;
        closed();
    }
    EventsObserver::Instance().RemoveAction("RewardedHiden",
                                            EventHandler::Of(this, &ApplovingAds::OnAdClose));
    _sdk.Rewarded().OnAdReceivedRewardEvent.Unsubscribe(this, &ApplovingAds::OnAdReward);
    if (_openRequests > 0) --_openRequests;
}

// ApplovingInit raises this event when an ad fails to display, not when a load fails, so the
// request replaces an ad that could not be shown.
void ApplovingAds::OnInterstitialFailed(const std::string&, const Parameter&, const Parameter&) {
    _sdk.LoadInterstitial(_interstitialKey);
}

void ApplovingAds::OnRewardedFailed(const std::string&, const Parameter&, const Parameter&) {
    _sdk.LoadRewardedAd(_rewardedKey);
}

// A closed ad is used up; asking for the next one now gives it time to load before the following
// ShowInterstitial.
void ApplovingAds::OnInterstitialHiden(const std::string&, const Parameter&) {
    _sdk.LoadInterstitial(_interstitialKey);
}

void ApplovingAds::OnRewardedHiden(const std::string&, const Parameter&) {
    _sdk.LoadRewardedAd(_rewardedKey);
}

}  // namespace Orlix::OrlixToolKit::Runtime
