#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Orlix::OrlixToolKit::Runtime {

// A test screen for the toolkit: a rewarded-ad button, and every tap on the screen reports
// the next level start or completion through the analytics manager. Put it on a full-screen
// image behind the button, so the taps that are not on the button reach it.
class ExampleObserverTest : public engine::Component,
                            public engine::ui::IPointerDownHandler,
                            public engine::ui::IPointerUpHandler {
public:
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

    void OnPointerDown(engine::ui::PointerEventData&) override {}
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    void showRW();

private:
    engine::Routine WAit();
    // What waits for the next release of a press (a tap) on this screen.
    engine::WaitUntil NextRelease() const;
    void SetText(engine::Ref<engine::ui::Text>& label, const std::string& text);

    engine::Ref<engine::ui::Button> _rw;
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::ui::Text> _cooldownText;
    // The scene to load once per process, to show that the toolkit survives scene loads.
    std::string _sceneToLoad = "ToolkitExample";
    int _releases = 0;

    // Whether this process has loaded the scene already (a flag of the process, kept with the
    // toolkit's other process-wide state).
    static bool& _loaded();
};

}  // namespace Orlix::OrlixToolKit::Runtime
