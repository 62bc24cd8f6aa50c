#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/toolkit/ads/IInterstial.h"
#include "game/toolkit/ads/IRewardedAd.h"
#include "game/toolkit/ads/RemoteConfigsHandler.h"
#include "game/toolkit/analytics/IAnalytics.h"
#include "game/toolkit/analytics/IDesignEvent.h"
#include "game/toolkit/analytics/ISDKInit.h"
#include "game/toolkit/subscription/IRateUs.h"
#include "game/toolkit/subscription/ISubscription.h"

namespace Orlix::OrlixToolKit::Runtime {

// Chooses the toolkit's implementations. `possibleImplementation` is an engine object (a
// scene component, say) used as it is when it implements the interface; the toolkit does
// not own it then, and it must outlive the toolkit's use of it.
class ImplementationsFactory {
public:
    static std::vector<std::unique_ptr<ISDKInit>> CreateSDKinits();
    static std::shared_ptr<IInterstial> CreateInterstitialImplementation(
        engine::Object* possibleImplementation);
    static std::shared_ptr<IRewardedAd> CreateRewardedImplementation(
        engine::Object* possibleImplementation);
    static std::shared_ptr<IAnalytics> CreateAnalyticEventsImplementation(
        engine::Object* possibleImplementation);
    static std::shared_ptr<IDesignEvent> CreateDesignEventsImplementation(
        engine::Object* possibleImplementation);
    static std::shared_ptr<ISubscription> CreateSubscriptionImplementation();
    static std::shared_ptr<IRateUs> CreateRateUsImplementation();
    static std::shared_ptr<RemoteConfigsHandler> GetRemoteConfigHandler();
};

}  // namespace Orlix::OrlixToolKit::Runtime
