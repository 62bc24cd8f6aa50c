/*
 * Counts finished levels, won or lost alike, and asks for the subscription offer when the count
 * lands on the configured interval. The constructor ties the counter to the "Win" and "Fail"
 * events and loads the interval from the settings into a static field, which the static level
 * check reads too. Opening the window is left to the implementation; without one, a request to
 * show it does nothing.
 */
#include "game/toolkit/subscription/SubscriptionsManager.h"

#include <utility>

#include "game/toolkit/observer/EventsObserver.h"
#include "game/toolkit/settings/SDKSettings.h"
#include "game/toolkit/subscription/Interval.h"

namespace Orlix::OrlixToolKit::Runtime {

int SubscriptionsManager::SubscriptionEvery = 5;

SubscriptionsManager::SubscriptionsManager(std::shared_ptr<ISubscription> implementation)
    : _subscriptionImpl(std::move(implementation)) {
    auto& observer = EventsObserver::Instance();
    observer.RegisterAction("Win", EventHandler::Of(this, &SubscriptionsManager::AutoSubscription));
    observer.RegisterAction("Fail",
                            EventHandler::Of(this, &SubscriptionsManager::AutoSubscription));
    SubscriptionEvery = SDKSettings::Instance()->subscriptionSettings().showSubscriptionEvery;
}

SubscriptionsManager::~SubscriptionsManager() {
    auto& observer = EventsObserver::Instance();
    // Names the same object and method as the registration did; a handler left behind would call
    // into a destroyed manager.
    observer.RemoveAction("Win", EventHandler::Of(this, &SubscriptionsManager::AutoSubscription));
    observer.RemoveAction("Fail", EventHandler::Of(this, &SubscriptionsManager::AutoSubscription));
}

bool SubscriptionsManager::CanShowSubscription(int level) {
    return IsOnInterval(level, SubscriptionEvery);
}

void SubscriptionsManager::FirstSubscription(std::function<void()> onSubscriptionClosed) {
    if (_subscriptionImpl) _subscriptionImpl->FirstSubscription(std::move(onSubscriptionClosed));
}

void SubscriptionsManager::ShowSubscription() {
    if (_subscriptionImpl) _subscriptionImpl->ShowSubscription([] {});
}

void SubscriptionsManager::AutoSubscription(const std::string&, const Parameter&) {
    // Failures count as well: two "Fail" events and then a "Win" add 3.
    ++_curLevel;
    if (CanShowSubscription(_curLevel)) ShowSubscription();
}

}  // namespace Orlix::OrlixToolKit::Runtime
