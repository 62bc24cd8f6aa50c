/*
 * Bridges the mediation service to the toolkit and brings the service up. Initilize first declares
 * the named events in EventsObserver and subscribes adapters to the matching service callbacks,
 * then passes the consent settings on and starts the service. When the service reports that it is
 * up, OnSdkInitialized requests the full-screen ads and puts up the banner. Each subscription
 * leaves an undo step in _unplug, which the destructor runs so that the service keeps no call into
 * a dead object.
 */
#include "game/toolkit/mediation/ApplovingInit.h"

#include "engine/core/Debug.h"
#include "engine/data/PrefsStore.h"
#include "game/toolkit/observer/EventsObserver.h"
#include "game/toolkit/observer/OrlixGamesLoger.h"
#include "game/toolkit/sdk/IMediationSdk.h"
#include "game/toolkit/sdk/ToolkitHost.h"
#include "game/toolkit/settings/SDKSettings.h"

namespace Orlix::OrlixToolKit::Runtime {

namespace {

using AdEvent = engine::Event<const std::string&, const Sdk::MediationAdInfo&>;
using FailEvent =
    engine::Event<const std::string&, const Sdk::MediationErrorInfo&, const Sdk::MediationAdInfo&>;

}  // namespace

ApplovingInit::ApplovingInit() : _sdk(Sdk::ToolkitHost::Mediation()) {}

ApplovingInit::~ApplovingInit() {
    Unplug();
}

// Clearing the list makes a second call do nothing, so no token is given back twice.
void ApplovingInit::Unplug() {
    for (auto& undo : _unplug) undo();
    _unplug.clear();
}

void ApplovingInit::Initilize() {
    auto& observer = EventsObserver::Instance();
    // The adapter keeps its own copy of the callback and boxes the ad record in a Parameter, the
    // form in which observer handlers take it. The undo step holds the service's event by
    // reference, so the service must outlive this starter.
    auto plug = [this](AdEvent& sdkEvent, const EventHandler& callback) {
        if (!callback) return;  // the name was taken: this starter raises nothing for it
        const engine::EventToken token = sdkEvent.Subscribe(
            [callback](const std::string& adUnit, const Sdk::MediationAdInfo& info) {
                callback(adUnit, Parameter(info));
            });
        _unplug.push_back([&sdkEvent, token] { sdkEvent.Unsubscribe(token); });
    };
    // Display failures come with two records, passed on in the order error, then ad info.
    auto plugFailed = [this](FailEvent& sdkEvent, const EventHandler2& callback) {
        if (!callback) return;
        const engine::EventToken token = sdkEvent.Subscribe(
            [callback](const std::string& adUnit, const Sdk::MediationErrorInfo& error,
                       const Sdk::MediationAdInfo& info) {
                callback(adUnit, Parameter(error), Parameter(info));
            });
        _unplug.push_back([&sdkEvent, token] { sdkEvent.Unsubscribe(token); });
    };

    Sdk::MediationAdCallbacks& inter = _sdk.Interstitial();
    Sdk::MediationRewardedCallbacks& rewarded = _sdk.Rewarded();
    plug(inter.OnAdDisplayedEvent, observer.AddEvent("InterstitialShown"));
    plug(inter.OnAdHiddenEvent, observer.AddEvent("InterstitialHiden"));
    plugFailed(inter.OnAdDisplayFailedEvent, observer.AddEvent2("InterstitialFailed"));
    plug(inter.OnAdClickedEvent, observer.AddEvent("InterstitialClicked"));
    plug(rewarded.OnAdDisplayedEvent, observer.AddEvent("RewardedShown"));
    plug(rewarded.OnAdHiddenEvent, observer.AddEvent("RewardedHiden"));
    plugFailed(rewarded.OnAdDisplayFailedEvent, observer.AddEvent2("RewardedFailed"));
    // Kept in a member because OnAdRecievedReward raises it. The subscription below is made even
    // when the name was taken; the test for an empty handler then happens at each reward.
    OnRecievedRewardObserverCallBack = observer.AddEvent2("RewardedRewardRecieved");
    rewarded.OnAdReceivedRewardEvent.Subscribe(this, &ApplovingInit::OnAdRecievedReward);
    _unplug.push_back([this, &rewarded] {
        rewarded.OnAdReceivedRewardEvent.Unsubscribe(this, &ApplovingInit::OnAdRecievedReward);
    });
    plug(rewarded.OnAdClickedEvent, observer.AddEvent("RewardedClicked"));

    // No consent screen is shown: consent is recorded as given.
    AfterConsentCallback();
}

void ApplovingInit::AfterConsentCallback() {
    Sdk::ToolkitHost::Prefs().SetInt(_consentKey, 1);
    const AdsSettings& ads = SDKSettings::Instance()->adsSettings();
    // The privacy flags go in before InitializeSdk, so the service has them when it starts.
    _sdk.SetHasUserConsent(true);
    _sdk.SetIsAgeRestrictedUser(ads.AgeRestrictedUser);
    _sdk.SetDoNotSell(ads.DoNotSell);
    // Subscribed ahead of InitializeSdk, so that a start reported during that call would still
    // reach OnSdkInitialized.
    auto& initialized = _sdk.OnSdkInitializedEvent();
    initialized.Subscribe(this, &ApplovingInit::OnSdkInitialized);
    _unplug.push_back(
        [this, &initialized] { initialized.Unsubscribe(this, &ApplovingInit::OnSdkInitialized); });
    const auto settings = SDKSettings::Instance();
    _sdk.SetSdkKey(settings->GetKey("MAX_SdkKey"));
    _sdk.InitializeSdk();
    _sdk.LoadRewardedAd(settings->GetKey("MAX_RewardedKey"));
    _sdk.LoadInterstitial(settings->GetKey("MAX_InterKey"));
    _sdk.LoadBanner(settings->GetKey("MAX_BannerKey"));
}

void ApplovingInit::OnSdkInitialized(const Sdk::MediationSdkConfiguration&) {
    engine::Debug::Log("MAX SDK Initialized");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
}

// The reward callback carries a reward record that neither plug nor plugFailed accepts, so both
// records are boxed here: reward first, then ad info.
void ApplovingInit::OnAdRecievedReward(const std::string& name, const Sdk::MediationReward& reward,
                                       const Sdk::MediationAdInfo& adinfo) {
    if (OnRecievedRewardObserverCallBack)
        OnRecievedRewardObserverCallBack(name, Parameter(reward), Parameter(adinfo));
}

void ApplovingInit::InitializeInterstitialAds() {
    const std::string unit = SDKSettings::Instance()->GetKey("MAX_InterKey");
    OrlixGamesLoger::DebugLog("Initialize Inter with ad unit = " + unit);
    LoadInterstitial(unit);
}

void ApplovingInit::LoadInterstitial(const std::string& unit) {
    _sdk.LoadInterstitial(unit);
}

void ApplovingInit::InitializeRewardedAds() {
    const std::string unit = SDKSettings::Instance()->GetKey("MAX_RewardedKey");
    OrlixGamesLoger::DebugLog("Initialize Rewarded Ad with ad unit = " + unit);
    LoadRewardedAd(unit);
}

void ApplovingInit::LoadRewardedAd(const std::string& unit) {
    _sdk.LoadRewardedAd(unit);
}

// The banner has to exist before it is coloured or shown, so CreateBanner comes first.
void ApplovingInit::InitializeBannerAds() {
    const std::string unit = SDKSettings::Instance()->GetKey("MAX_BannerKey");
    OrlixGamesLoger::DebugLog("Initialize Banner with ad unit = " + unit);
    _sdk.CreateBanner(unit, Sdk::BannerPosition::BottomCenter);
    _sdk.SetBannerBackgroundColor(unit, engine::Color{0, 0, 0, 1});
    ShowBanner();
}

// The banner is addressed by its unit key, read from the settings on each call, so ShowBanner
// after HideBanner reaches the banner that InitializeBannerAds created.
void ApplovingInit::ShowBanner() {
    _sdk.ShowBanner(SDKSettings::Instance()->GetKey("MAX_BannerKey"));
}

void ApplovingInit::HideBanner() {
    _sdk.HideBanner(SDKSettings::Instance()->GetKey("MAX_BannerKey"));
}

}  // namespace Orlix::OrlixToolKit::Runtime
