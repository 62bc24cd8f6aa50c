#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Engine;
class PrefsStore;
}  // namespace engine

namespace Orlix::OrlixToolKit::Runtime {

class EventsObserver;
class OrlixToolKit;
class SDKSettings;

namespace Sdk {
class IMediationSdk;
class IAnalyticsSdk;
class IAttributionSdk;
}  // namespace Sdk

// Where the toolkit's process-wide singletons live. They sit in one object so that they go
// away in a known order when the process ends: the toolkit first (its managers unhook from
// the observer and the SDKs), then the settings, the observer, the SDKs and the host, and the
// logger's state last, since any of the others may still report while they go.
struct ToolkitSlots {
    ToolkitSlots();
    ~ToolkitSlots();
    ToolkitSlots(const ToolkitSlots&) = delete;
    ToolkitSlots& operator=(const ToolkitSlots&) = delete;

    static ToolkitSlots& Get();

    // Everything back to how a new process finds it, torn down in the same order.
    void Reset();

    // The host the toolkit runs on.
    engine::Engine* Engine = nullptr;
    engine::Ref<engine::GameObject> Anchor;
    std::filesystem::path DataDirectory;
    std::function<std::chrono::system_clock::time_point()> Clock;
    std::unique_ptr<engine::PrefsStore> FallbackPrefs;
    std::set<std::string, std::less<>> Reported;
    bool ExampleSceneLoaded = false;

    // The outside services.
    std::unique_ptr<Sdk::IAttributionSdk> Attribution;
    std::unique_ptr<Sdk::IAnalyticsSdk> Analytics;
    std::unique_ptr<Sdk::IMediationSdk> Mediation;

    std::unique_ptr<EventsObserver> Observer;
    std::shared_ptr<SDKSettings> Settings;
    std::unique_ptr<OrlixToolKit> Toolkit;
};

}  // namespace Orlix::OrlixToolKit::Runtime
