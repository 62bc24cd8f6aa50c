/*
 * Defines how callers request a subscription window and pass a callback for its closing.
 */
#pragma once

#include <functional>

namespace Orlix::OrlixToolKit::Runtime {

// A subscription offer window.
class ISubscription {
public:
    // Virtual so that implementations can be deleted through this interface.
    virtual ~ISubscription() = default;
    virtual void ShowSubscription(std::function<void()> windowClosed) = 0;
    virtual void FirstSubscription(std::function<void()> onSubscriptionClosed) = 0;
};

}  // namespace Orlix::OrlixToolKit::Runtime
