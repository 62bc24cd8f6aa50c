#pragma once

namespace engine {
class Reflector;
}

namespace Orlix::OrlixToolKit::Runtime {

// Analytics tuning of the toolkit settings; the analytics service needs none yet.
struct AnalyticsSettings {
    void Reflect(engine::Reflector&) {}
};

}  // namespace Orlix::OrlixToolKit::Runtime
