#pragma once

#include <functional>

#include "game/toolkit/observer/EventHandler.h"
#include "game/toolkit/subscription/ISubscription.h"

namespace Orlix::OrlixToolKit::Runtime {

// A subscription window that closes as soon as it opens, announcing both.
class DummySubscription : public ISubscription {
public:
    DummySubscription();
    ~DummySubscription() override;
    DummySubscription(const DummySubscription&) = delete;
    DummySubscription& operator=(const DummySubscription&) = delete;

    void ShowSubscription(std::function<void()> windowClosed) override;
    void FirstSubscription(std::function<void()> onSubscriptionClosed) override;

private:
    EventHandler _onSubscriptionShow;
    EventHandler _onSubscriptionClosed;
};

}  // namespace Orlix::OrlixToolKit::Runtime
