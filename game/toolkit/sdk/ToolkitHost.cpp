/*
 * Connects process-wide toolkit state to whichever engine is current. All of it lives in the
 * shared ToolkitSlots; an anchor object created in the engine shows whether that engine still
 * exists, and engine() is the check the other accessors go through. Services are made on first use
 * from the tuning record, and Pump passes them the frame time, mediation first. Bind, the clock
 * and any replacement services should therefore be set before the first use.
 */
#include "game/toolkit/sdk/ToolkitHost.h"

#include <string>
#include <utility>

#include "engine/runtime/Engine.h"
#include "engine/data/DataDirectory.h"
#include "engine/data/PrefsStore.h"
#include "engine/runtime/Resources.h"
#include "game/toolkit/core/ToolkitSlots.h"
#include "game/toolkit/facade/Orlix.h"
#include "game/toolkit/observer/OrlixGamesLoger.h"
#include "game/toolkit/sdk/LocalAnalyticsSdk.h"
#include "game/toolkit/sdk/LocalAttributionSdk.h"
#include "game/toolkit/sdk/LocalMediationSdk.h"
#include "game/toolkit/sdk/LocalSdkSettings.h"
#include "game/toolkit/sdk/ToolkitHostDriver.h"
#include "game/toolkit/subscription/SubscriptionsManager.h"

namespace Orlix::OrlixToolKit::Runtime::Sdk {

namespace {

ToolkitSlots& Slots() {
    return ToolkitSlots::Get();
}

// Returns a copy, falling back to the built-in defaults without an engine or a record. Each
// service receives its copy when it is made, so later changes to the record don't reach it.
LocalSdkSettings Tuning() {
    if (engine::Engine* engine = ToolkitHost::engine()) {
        if (auto record = engine->resources().Load<LocalSdkSettings>(LocalSdkSettings::Path))
            return *record;
    }
    return LocalSdkSettings{};
}

}  // namespace

void ToolkitHost::Bind(engine::Engine& engine, std::filesystem::path dataDirectory) {
    ToolkitSlots& slots = Slots();
    // Binding again to the same live engine keeps the anchor and its driver, and only the
    // directory changes.
    if (ToolkitHost::engine() != &engine) {
        slots.Engine = &engine;
        engine::GameObject* anchor = engine.CreateGameObject("OrlixToolKitHost");
        engine.DontDestroyOnLoad(*anchor);
        anchor->AddComponent<ToolkitHostDriver>();
        slots.Anchor = engine::Ref<engine::GameObject>(anchor);
    }
    slots.DataDirectory = std::move(dataDirectory);
}

void ToolkitHost::EnsureBound(engine::Engine& engine) {
    // An engine that is already bound keeps the directory it was given.
    if (ToolkitHost::engine() != &engine) Bind(engine, engine::DefaultDataDirectory());
}

engine::Engine* ToolkitHost::engine() {
    ToolkitSlots& slots = Slots();
    // The raw engine pointer is handed out only while the anchor lives, since the anchor goes with
    // its engine.
    return slots.Anchor ? slots.Engine : nullptr;
}

const std::filesystem::path& ToolkitHost::DataDirectory() {
    return Slots().DataDirectory;
}

std::chrono::system_clock::time_point ToolkitHost::Now() {
    const Clock& clock = Slots().Clock;
    return clock ? clock() : std::chrono::system_clock::now();
}

void ToolkitHost::SetClock(Clock clock) {
    Slots().Clock = std::move(clock);
}

engine::PrefsStore& ToolkitHost::Prefs() {
    if (engine::Engine* engine = ToolkitHost::engine()) return engine->prefs();
    // The store is kept in the slots, so values written without an engine can be read back by
    // later calls.
    auto& fallback = Slots().FallbackPrefs;
    if (!fallback) fallback = engine::PrefsStore::InMemory();
    return *fallback;
}

bool ToolkitHost::IsReachable() {
    engine::Engine* engine = ToolkitHost::engine();
    return engine != nullptr && engine->network().IsReachable();
}

double ToolkitHost::UnscaledTime() {
    engine::Engine* engine = ToolkitHost::engine();
    return engine != nullptr ? engine->time().unscaledTime : 0.0;
}

IMediationSdk& ToolkitHost::Mediation() {
    auto& sdk = Slots().Mediation;
    if (!sdk) sdk = std::make_unique<LocalMediationSdk>(Tuning());
    return *sdk;
}

IAnalyticsSdk& ToolkitHost::Analytics() {
    auto& sdk = Slots().Analytics;
    // The directory is passed in at creation, so a Bind after this point doesn't hand the existing
    // service a new one.
    if (!sdk) sdk = std::make_unique<LocalAnalyticsSdk>(Tuning(), DataDirectory());
    return *sdk;
}

IAttributionSdk& ToolkitHost::Attribution() {
    auto& sdk = Slots().Attribution;
    if (!sdk) sdk = std::make_unique<LocalAttributionSdk>();
    return *sdk;
}

// The previous service is destroyed here, which invalidates references obtained from Mediation().
// Setting null makes the next Mediation() call create the local service again.
void ToolkitHost::SetMediation(std::unique_ptr<IMediationSdk> sdk) {
    Slots().Mediation = std::move(sdk);
}

void ToolkitHost::SetAnalytics(std::unique_ptr<IAnalyticsSdk> sdk) {
    Slots().Analytics = std::move(sdk);
}

void ToolkitHost::SetAttribution(std::unique_ptr<IAttributionSdk> sdk) {
    Slots().Attribution = std::move(sdk);
}

bool ToolkitHost::IsAnchor(const engine::GameObject& object) {
    return Slots().Anchor.Get() == &object;
}

void ToolkitHost::Pump() {
    const double now = UnscaledTime();
    // Reads the slots directly, because Mediation() and Analytics() would create services merely
    // by being pumped. The cast gives null for an empty slot or a service without frame work, and
    // both are skipped.
    ToolkitSlots& slots = Slots();
    if (auto* driven = dynamic_cast<IFrameDriven*>(slots.Mediation.get())) driven->OnFrame(now);
    // The slot is read after mediation has run, so an analytics service first created by a
    // mediation callback gets its frame work in this same frame.
    if (auto* driven = dynamic_cast<IFrameDriven*>(slots.Analytics.get())) driven->OnFrame(now);
}

bool ToolkitHost::FirstReport(std::string_view what) {
    // The insertion succeeds only for a text not yet present, so a repeat returns false until the
    // slots are reset.
    return Slots().Reported.emplace(what).second;
}

// Resetting the slots can't reach statics kept elsewhere, so each is restored by hand; a new one
// needs its line here or its value leaks into the next run.
void ToolkitHost::ResetProcessState() {
    Slots().Reset();
    // The static flags and events outside the slots, as the process starts with them.
    OrlixGamesLoger::SetRouteToGameLog(false);
    SubscriptionsManager::SubscriptionEvery = 5;
    Infrastructure::Orlix::ShowAd = true;
    Infrastructure::Orlix::NoInternetConnection().Clear();
}

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
