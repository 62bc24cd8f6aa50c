#pragma once

#include <functional>

#include "game/toolkit/observer/EventHandler.h"
#include "game/toolkit/subscription/ISubscription.h"

namespace Orlix::OrlixToolKit::Runtime {

// A subscription back-end for a store that shows its own window: it keeps the first window's
// close callback and reports requests only.
class MuntaSubscription : public ISubscription {
public:
    MuntaSubscription();

    void ShowSubscription(std::function<void()> windowClosed) override;
    void FirstSubscription(std::function<void()> onSubscriptionClosed) override;

private:
    EventHandler _onSubscriptionShow;
    EventHandler _onSubscriptionClosed;
    std::function<void()> _windowClosed;
    bool _showedFirst = false;
};

}  // namespace Orlix::OrlixToolKit::Runtime
