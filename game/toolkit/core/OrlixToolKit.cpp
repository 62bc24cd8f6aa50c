/*
 * Holds the single toolkit in ToolkitSlots and wires it up once. Initilize runs the service
 * starters, asks ImplementationsFactory for the implementations, hands them to the four managers
 * and finally opens the first subscription step. Until then the manager getters return null, so
 * callers check them.
 */
#include "game/toolkit/core/OrlixToolKit.h"

#include <utility>

#include "game/toolkit/core/ImplementationsFactory.h"
#include "game/toolkit/core/ToolkitSlots.h"
#include "game/toolkit/observer/OrlixGamesLoger.h"
#include "game/toolkit/settings/SDKSettings.h"

namespace Orlix::OrlixToolKit::Runtime {

OrlixToolKit& OrlixToolKit::Instance() {
    auto& slot = ToolkitSlots::Get().Toolkit;
    // The slot is a reference to the stored pointer, so it is filled once SetInstance returns.
    if (!slot) SetInstance(std::make_unique<OrlixToolKit>());
    return *slot;
}

void OrlixToolKit::SetInstance(std::unique_ptr<OrlixToolKit> toolkit) {
    auto& slot = ToolkitSlots::Get().Toolkit;
    // The stored toolkit stays in place; the rejected one is destroyed on return, since the
    // parameter owns it.
    if (slot) {
        OrlixGamesLoger::DebugError("General SDK Instance already exists");
        return;
    }
    slot = std::move(toolkit);
}

OrlixToolKit::~OrlixToolKit() = default;

void OrlixToolKit::Initilize(std::function<void()> onFirstSubscriptionClosed) {
    if (Instance()._wasInitialized) {
        OrlixGamesLoger::DebugError("OrlixToolKit was already initialized");
        return;
    }
    // Set before the starters run, so a call that comes back in during the start is turned away
    // instead of starting twice.
    _wasInitialized = true;

    std::shared_ptr<ISubscription> subscription =
        ImplementationsFactory::CreateSubscriptionImplementation();

    _sdkInits = ImplementationsFactory::CreateSDKinits();
    for (const auto& init : _sdkInits) init->Initilize();

    std::shared_ptr<RemoteConfigsHandler> handler =
        ImplementationsFactory::GetRemoteConfigHandler();

    std::shared_ptr<IInterstial> interstitial =
        ImplementationsFactory::CreateInterstitialImplementation(nullptr);
    // The same object seen through its other interface, which both default ad classes implement;
    // the cast gives null for one that does not.
    std::shared_ptr<IRewardedAd> rewarded = std::dynamic_pointer_cast<IRewardedAd>(interstitial);

    std::shared_ptr<IAnalytics> analytics =
        ImplementationsFactory::CreateAnalyticEventsImplementation(nullptr);
    // Sharing one object keeps design events and level reports on the same level state.
    std::shared_ptr<IDesignEvent> designEvents = std::dynamic_pointer_cast<IDesignEvent>(analytics);

    std::shared_ptr<IRateUs> rateUs = ImplementationsFactory::CreateRateUsImplementation();

    auto limiter = std::make_unique<AdsLimiter>(handler);
    _adManager = std::make_unique<AdManager>(interstitial, rewarded, std::move(limiter));
    _analytycsManager = std::make_unique<AnalytycsManager>(analytics, designEvents);
    _rateUsManager = std::make_unique<RateUsManager>(rateUs);
    _subscriptionManager = std::make_unique<SubscriptionsManager>(subscription);

    // An empty std::function throws when called, so a no-op takes its place.
    if (!onFirstSubscriptionClosed) onFirstSubscriptionClosed = [] {};
    _subscriptionManager->FirstSubscription(std::move(onFirstSubscriptionClosed));

    // Must follow the starters and the factory calls, which read the settings.
    SDKSettings::SetInstance(nullptr);
}

}  // namespace Orlix::OrlixToolKit::Runtime
