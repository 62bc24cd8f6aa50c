/*
 * Drives the toolkit from a test screen. Start binds the host, starts the toolkit when online,
 * launches the WAit coroutine and loads a scene once per process. OnPointerUp only counts
 * releases; WAit sleeps on that count through NextRelease and turns each awaited tap into a level
 * start or completion. The rewarded-ad button works separately through showRW.
 */
#include "game/toolkit/core/ExampleObserverTest.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/toolkit/core/OrlixToolKit.h"
#include "game/toolkit/core/ToolkitSlots.h"
#include "game/toolkit/sdk/ToolkitHost.h"

ENGINE_REGISTER_COMPONENT(Orlix::OrlixToolKit::Runtime::ExampleObserverTest)

namespace Orlix::OrlixToolKit::Runtime {

bool& ExampleObserverTest::_loaded() {
    return ToolkitSlots::Get().ExampleSceneLoaded;
}

void ExampleObserverTest::Reflect(engine::Reflector& r) {
    r.Field("_rw", _rw);
    r.Field("_levelText", _levelText);
    r.Field("_cooldownText", _cooldownText);
    r.Field("_sceneToLoad", _sceneToLoad);
}

void ExampleObserverTest::Start() {
    Sdk::ToolkitHost::EnsureBound(engine());
    if (auto* button = _rw.Get()) button->onClick().AddListener(this, &ExampleObserverTest::showRW);
    // Offline the scene's manager waits for the network and starts the toolkit then.
    if (Sdk::ToolkitHost::IsReachable()) OrlixToolKit::Instance().Initilize(nullptr);
    SetText(_cooldownText, "");
    StartCoroutine(WAit());
    // The flag is set before the load, so if the loaded scene holds this component too, its Start
    // finds the flag set and does not load again.
    if (!_loaded()) {
        _loaded() = true;
        engine().scenes().LoadScene(_sceneToLoad);
    }
}

void ExampleObserverTest::OnDestroy() {
    if (auto* button = _rw.Get())
        button->onClick().RemoveListener(this, &ExampleObserverTest::showRW);
}

void ExampleObserverTest::SetText(engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* found = label.Get()) found->SetText(text);
}

void ExampleObserverTest::showRW() {
    AdManager* ads = OrlixToolKit::Instance().adManager();
    // The manager is null until the toolkit has been initialized, for example while offline, and
    // the press then does nothing.
    if (ads == nullptr) return;
    // The callbacks capture a copy of the reference instead of this, because the ad may end after
    // the screen is gone; Get then tells whether the button still exists.
    const engine::Ref<engine::ui::Button> button = _rw;
    ads->ShowRewardedAd(
        "TEST",
        [button] {
            if (auto* found = button.Get()) found->SetInteractable(false);
        },
        [button] {
            auto* found = button.Get();
            if (found == nullptr) return;
            if (auto* image = found->targetGraphic()) image->SetColor(engine::Color{0, 1, 1, 1});
        });
}

void ExampleObserverTest::OnPointerUp(engine::ui::PointerEventData&) {
    ++_releases;
}

engine::WaitUntil ExampleObserverTest::NextRelease() const {
    // The count is taken when the wait begins, so only later releases end it: with 4 seen, it
    // wakes at 5.
    const int seen = _releases;
    return engine::WaitUntil{[this, seen] { return _releases > seen; }};
}

// The first tap starts level 1, the second completes it, the third starts level 2, and so on
// without end. Taps during the 0.1 second pauses are ignored, as the next wait takes its count
// after the pause.
engine::Routine ExampleObserverTest::WAit() {
    co_await NextRelease();
    for (int level = 1;; ++level) {
        // Integer division gives cycle 0 for levels 1 and 2, and cycle 1 for levels 3 to 5.
        if (AnalytycsManager* analytics = OrlixToolKit::Instance().analyticsManager())
            analytics->SendLevelStart(level, level / 3, level, "Regular");
        SetText(_levelText, "Level = " + std::to_string(level));
        co_await engine::Seconds{0.1f};
        co_await NextRelease();
        if (AnalytycsManager* analytics = OrlixToolKit::Instance().analyticsManager())
            analytics->SendLevelCompleted();
        SetText(_levelText, "Level completed = " + std::to_string(level));
        co_await engine::Seconds{0.1f};
        co_await NextRelease();
    }
}

}  // namespace Orlix::OrlixToolKit::Runtime
