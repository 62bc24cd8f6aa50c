#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/toolkit/ads/AdManager.h"
#include "game/toolkit/analytics/AnalytycsManager.h"
#include "game/toolkit/analytics/ISDKInit.h"
#include "game/toolkit/subscription/RateUsManager.h"
#include "game/toolkit/subscription/SubscriptionsManager.h"

namespace Orlix::OrlixToolKit::Runtime {

// The root of the toolkit: one per process. Its start brings up the outside services, picks
// the implementations and creates the managers in an order that is the toolkit's wiring:
// producers of named events before the consumers that register on them, and consumers of a
// shared event in the order they must react.
class OrlixToolKit {
public:
    // The toolkit, made on first use.
    static OrlixToolKit& Instance();

    OrlixToolKit() = default;
    ~OrlixToolKit();
    OrlixToolKit(const OrlixToolKit&) = delete;
    OrlixToolKit& operator=(const OrlixToolKit&) = delete;

    // The start; `onFirstSubscriptionClosed` may be empty. Only the first call does anything.
    void Initilize(std::function<void()> onFirstSubscriptionClosed);

    AdManager* adManager() const { return _adManager.get(); }
    AnalytycsManager* analyticsManager() const { return _analytycsManager.get(); }
    SubscriptionsManager* subscriptionManager() const { return _subscriptionManager.get(); }
    RateUsManager* rateUsManager() const { return _rateUsManager.get(); }
    bool wasInitialized() const { return _wasInitialized; }

private:
    // Stores `toolkit` only while none is stored.
    static void SetInstance(std::unique_ptr<OrlixToolKit> toolkit);

    // The service starters stay: the services call back into them (the mediation starter
    // loads the ads once its service is up). Declared first so the managers, which hang on
    // the events the starters declare, go before them.
    std::vector<std::unique_ptr<ISDKInit>> _sdkInits;
    std::unique_ptr<AdManager> _adManager;
    std::unique_ptr<AnalytycsManager> _analytycsManager;
    std::unique_ptr<SubscriptionsManager> _subscriptionManager;
    std::unique_ptr<RateUsManager> _rateUsManager;
    bool _wasInitialized = false;
};

}  // namespace Orlix::OrlixToolKit::Runtime
