#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/toolkit/observer/EventHandler.h"
#include "game/toolkit/subscription/ISubscription.h"

namespace Orlix::OrlixToolKit::Runtime {

// Reserves every SubscriptionEvery-th won or failed level for the subscription offer and asks
// its implementation to open the window on it. The ad manager and the rate-us manager keep
// those levels free of their own prompts through CanShowSubscription.
class SubscriptionsManager {
public:
    // Shared by every caller of CanShowSubscription; a manager sets it from the settings.
    static int SubscriptionEvery;

    explicit SubscriptionsManager(std::shared_ptr<ISubscription> implementation);
    ~SubscriptionsManager();
    SubscriptionsManager(const SubscriptionsManager&) = delete;
    SubscriptionsManager& operator=(const SubscriptionsManager&) = delete;

    static bool CanShowSubscription(int level);

    void FirstSubscription(std::function<void()> onSubscriptionClosed);
    void ShowSubscription();
    // The handler of "Win" and "Fail"; its arguments are not used.
    void AutoSubscription(const std::string& eventName, const Parameter& level);

    ISubscription* subscriptionImpl() const { return _subscriptionImpl.get(); }

private:
    int _curLevel = 0;
    std::shared_ptr<ISubscription> _subscriptionImpl;
};

}  // namespace Orlix::OrlixToolKit::Runtime
