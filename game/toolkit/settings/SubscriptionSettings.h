#pragma once

namespace engine {
class Reflector;
}

namespace Orlix::OrlixToolKit::Runtime {

// Subscription tuning of the toolkit settings.
struct SubscriptionSettings {
    bool isEnabled = true;
    int showSubscriptionEvery = 5;

    void Reflect(engine::Reflector& r);
};

}  // namespace Orlix::OrlixToolKit::Runtime
