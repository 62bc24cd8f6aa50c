#pragma once

namespace engine {
class Reflector;
}

namespace Orlix::OrlixToolKit::Runtime {

// Rate-us tuning of the toolkit settings.
struct RateUsSettings {
    bool IsRateUsEnabled = true;
    int shouldShowRateUsEveryNLevels = 6;

    void Reflect(engine::Reflector& r);
};

}  // namespace Orlix::OrlixToolKit::Runtime
