#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class Engine;
class GameObject;
class PrefsStore;
}  // namespace engine

namespace Orlix::OrlixToolKit::Runtime::Sdk {

class IMediationSdk;
class IAnalyticsSdk;
class IAttributionSdk;

// What the toolkit runs on: the engine (prefs, network, frame, objects), the data directory,
// the wall clock and the three outside services. The toolkit is process-wide while engines
// come and go (tests make one per case), so the binding is checked on every use: once the
// bound engine is gone, the toolkit sees no engine rather than a dangling one.
class ToolkitHost {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Binds the toolkit to `engine`; the local services keep their files in `dataDirectory`
    // (bind before the toolkit starts: a service reads it when it is made).
    static void Bind(engine::Engine& engine, std::filesystem::path dataDirectory);
    // Binds to `engine` with the player's data directory unless already bound to it.
    static void EnsureBound(engine::Engine& engine);
    static engine::Engine* engine();
    static const std::filesystem::path& DataDirectory();

    static std::chrono::system_clock::time_point Now();
    // An empty clock is the system clock.
    static void SetClock(Clock clock);

    // The engine's preferences, or a store in memory while there is no engine.
    static engine::PrefsStore& Prefs();
    static bool IsReachable();
    // The engine's unscaled frame time; 0 without an engine.
    static double UnscaledTime();
    static bool IsIPhone() { return false; }

    // The outside services; local stand-ins unless others were set. Set them before the
    // toolkit starts: its managers hold on to the ones they met.
    static IMediationSdk& Mediation();
    static IAnalyticsSdk& Analytics();
    static IAttributionSdk& Attribution();
    static void SetMediation(std::unique_ptr<IMediationSdk> sdk);
    static void SetAnalytics(std::unique_ptr<IAnalyticsSdk> sdk);
    static void SetAttribution(std::unique_ptr<IAttributionSdk> sdk);

    // Whether `object` carries the driver of the current binding.
    static bool IsAnchor(const engine::GameObject& object);
    // Runs the services' frame work; the host's driver component calls it every frame.
    static void Pump();

    // True the first time `what` is asked in this run: for errors that are worth one line.
    static bool FirstReport(std::string_view what);

    // For tests and tools: the toolkit, its singletons and services as a new process has
    // them, unbound. The toolkit goes first, so its managers unhook from live services.
    static void ResetProcessState();
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
