/*
 * Stands in for a subscription window by logging and sending events, with nothing on screen. The
 * constructor registers two events and keeps their handlers, which each show request then calls;
 * the destructor removes the events.
 */
#include "game/toolkit/subscription/DummySubscription.h"

#include <string>
#include <utility>

#include "game/toolkit/observer/EventsObserver.h"
#include "game/toolkit/observer/OrlixGamesLoger.h"

namespace Orlix::OrlixToolKit::Runtime {

DummySubscription::DummySubscription() {
    auto& observer = EventsObserver::Instance();
    _onSubscriptionShow = observer.AddEvent("SubscriptionShow");
    _onSubscriptionClosed = observer.AddEvent("SubscriptionClosed");
}

DummySubscription::~DummySubscription() {
    auto& observer = EventsObserver::Instance();
    observer.RemoveEvent("SubscriptionClosed");
    observer.RemoveEvent("SubscriptionShow");
    _onSubscriptionClosed = {};
    _onSubscriptionShow = {};
}

void DummySubscription::ShowSubscription(std::function<void()> windowClosed) {
    if (_onSubscriptionShow) _onSubscriptionShow("SubscriptionShow", std::string("1"));
    OrlixGamesLoger::DebugLog("[DummySubscription]Subscription shown");
    // The caller's callback runs between the two events, so its work is done before the close is
    // announced. Without a callback both events still go out.
    if (windowClosed) windowClosed();
    if (_onSubscriptionClosed) _onSubscriptionClosed("SubscriptionClosed", std::string("1"));
}

void DummySubscription::FirstSubscription(std::function<void()> onSubscriptionClosed) {
    ShowSubscription(std::move(onSubscriptionClosed));
}

}  // namespace Orlix::OrlixToolKit::Runtime
