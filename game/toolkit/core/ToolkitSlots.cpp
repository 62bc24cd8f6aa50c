#include "game/toolkit/core/ToolkitSlots.h"

#include "engine/runtime/Engine.h"
#include "engine/data/PrefsStore.h"
#include "game/toolkit/core/OrlixToolKit.h"
#include "game/toolkit/observer/EventsObserver.h"
#include "game/toolkit/observer/OrlixGamesLoger.h"
#include "game/toolkit/sdk/IAnalyticsSdk.h"
#include "game/toolkit/sdk/IAttributionSdk.h"
#include "game/toolkit/sdk/IMediationSdk.h"
#include "game/toolkit/settings/SDKSettings.h"

namespace Orlix::OrlixToolKit::Runtime {

ToolkitSlots::ToolkitSlots() = default;

ToolkitSlots::~ToolkitSlots() {
    // The game log may already be gone when the process ends; nothing may route to it now.
    OrlixGamesLoger::SetRouteToGameLog(false);
    Reset();
}

ToolkitSlots& ToolkitSlots::Get() {
    static ToolkitSlots slots;
    return slots;
}

void ToolkitSlots::Reset() {
    Toolkit.reset();
    Settings.reset();
    Observer.reset();
    Mediation.reset();
    Analytics.reset();
    Attribution.reset();
    Reported.clear();
    ExampleSceneLoaded = false;
    FallbackPrefs.reset();
    Clock = nullptr;
    DataDirectory.clear();
    // A live anchor means its engine is alive too; the next binding makes a new one.
    if (engine::GameObject* anchor = Anchor.Get()) anchor->engine().Destroy(*anchor);
    Anchor.Reset();
    Engine = nullptr;
}

}  // namespace Orlix::OrlixToolKit::Runtime
