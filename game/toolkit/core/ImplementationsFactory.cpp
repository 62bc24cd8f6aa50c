/*
 * Decides which concrete classes stand behind the toolkit's interfaces. For ads and analytics a
 * caller's engine object wins if it implements the interface; otherwise a new object is made, with
 * the ad classes chosen by the isEnabled setting. Subscription and rate-us get dummies regardless
 * of settings. Nothing is cached here, so each call that creates an object returns a separate one
 * and sharing is up to the caller.
 */
#include "game/toolkit/core/ImplementationsFactory.h"

#include "engine/core/Debug.h"
#include "game/toolkit/ads/GameAnalyticsRemoteConfig.h"
#include "game/toolkit/analytics/AppsFlyerInit.h"
#include "game/toolkit/analytics/GameAnalyticsEvents.h"
#include "game/toolkit/analytics/GameAnalyticsInit.h"
#include "game/toolkit/mediation/ApplovingAds.h"
#include "game/toolkit/mediation/ApplovingInit.h"
#include "game/toolkit/mediation/DummyAdsImplementation.h"
#include "game/toolkit/settings/SDKSettings.h"
#include "game/toolkit/subscription/DummyRateUs.h"
#include "game/toolkit/subscription/DummySubscription.h"

namespace Orlix::OrlixToolKit::Runtime {

namespace {

// The engine object as the interface, without taking it over: the engine owns it.
template <class Interface>
std::shared_ptr<Interface> Borrowed(engine::Object* object) {
    // A null object and one that lacks the interface both give null here, which sends the caller
    // on to its default.
    auto* implementation = dynamic_cast<Interface*>(object);
    if (implementation == nullptr) return nullptr;
    // Aliasing an empty shared_ptr gives a non-null pointer with no control block: it tests true,
    // yet its last copy deletes nothing. An ordinary shared_ptr would delete an object the engine
    // owns.
    return std::shared_ptr<Interface>(std::shared_ptr<void>(), implementation);
}

// Reads the settings at each call, so the factory has to be used before OrlixToolKit drops them at
// the end of its start.
bool AdsEnabled() {
    return SDKSettings::Instance()->adsSettings().isEnabled;
}

}  // namespace

// The order of the list is the order in which OrlixToolKit runs the starters: mediation first, and
// only when ads are enabled.
std::vector<std::unique_ptr<ISDKInit>> ImplementationsFactory::CreateSDKinits() {
    std::vector<std::unique_ptr<ISDKInit>> inits;
    if (AdsEnabled()) inits.push_back(std::make_unique<ApplovingInit>());
    inits.push_back(std::make_unique<AppsFlyerInit>());
    inits.push_back(std::make_unique<GameAnalyticsInit>());
    return inits;
}

std::shared_ptr<IInterstial> ImplementationsFactory::CreateInterstitialImplementation(
    engine::Object* possibleImplementation) {
    if (auto borrowed = Borrowed<IInterstial>(possibleImplementation)) return borrowed;
    if (AdsEnabled()) return std::make_shared<ApplovingAds>();
    return std::make_shared<DummyAdsImplementation>();
}

// Called next to CreateInterstitialImplementation, this would make a second ads object;
// OrlixToolKit casts the interstitial one instead, so both kinds of ad share one object.
std::shared_ptr<IRewardedAd> ImplementationsFactory::CreateRewardedImplementation(
    engine::Object* possibleImplementation) {
    if (auto borrowed = Borrowed<IRewardedAd>(possibleImplementation)) return borrowed;
    if (AdsEnabled()) return std::make_shared<ApplovingAds>();
    return std::make_shared<DummyAdsImplementation>();
}

std::shared_ptr<IAnalytics> ImplementationsFactory::CreateAnalyticEventsImplementation(
    engine::Object* possibleImplementation) {
    if (auto borrowed = Borrowed<IAnalytics>(possibleImplementation)) return borrowed;
    return std::make_shared<GameAnalyticsEvents>();
}

std::shared_ptr<IDesignEvent> ImplementationsFactory::CreateDesignEventsImplementation(
    engine::Object* possibleImplementation) {
    if (auto borrowed = Borrowed<IDesignEvent>(possibleImplementation)) {
        engine::Debug::Log("Done");
        return borrowed;
    }
    // This object has its own level number and start time, apart from the one made for level
    // reports.
    return std::make_shared<GameAnalyticsEvents>();
}

std::shared_ptr<ISubscription> ImplementationsFactory::CreateSubscriptionImplementation() {
    return std::make_shared<DummySubscription>();
}

std::shared_ptr<IRateUs> ImplementationsFactory::CreateRateUsImplementation() {
    return std::make_shared<DummyRateUs>();
}

std::shared_ptr<RemoteConfigsHandler> ImplementationsFactory::GetRemoteConfigHandler() {
    return std::make_shared<GameAnalyticsRemoteConfig>();
}

}  // namespace Orlix::OrlixToolKit::Runtime
