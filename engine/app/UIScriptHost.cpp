/*
 * Turns script actions into pointer events on the UI system, with one pointer id for slider drags
 * and raw input. The slider is looked up anew on each call, so no pointer to it is kept between
 * calls. Script positions are fractions from the top left and are converted to and from the UI's
 * pixels. Keys and screenshots go to handlers set by the app, and a log line is written when there
 * is none.
 */
#include "engine/app/UIScriptHost.h"

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"

namespace engine::app {

UIScriptHost::UIScriptHost(Engine& engine, SliderFinder findSlider)
    : _engine(engine), _driver(engine), _findSlider(std::move(findSlider)) {}

std::optional<float> UIScriptHost::SliderValue() {
    ui::Slider* slider = _findSlider ? _findSlider() : nullptr;
    if (!slider) return std::nullopt;
    return slider->value();
}

bool UIScriptHost::SliderPointer(PointerPhase phase, float value) {
    ui::Slider* slider = _findSlider ? _findSlider() : nullptr;
    // Stricter than SliderValue, which answers for a hidden slider too.
    if (!slider || !slider->gameObject().activeInHierarchy()) return false;
    auto& ui = ui::UISystem::Of(_engine);
    switch (phase) {
        case PointerPhase::Down:
            // Take hold of the handle, as a finger does.
            ui.PointerDown(PointerId, slider->HandleScreenPoint());
            return true;
        case PointerPhase::Move:
            ui.PointerMove(PointerId, slider->ScreenPointForValue(value));
            return true;
        case PointerPhase::Up:
            ui.PointerUp(PointerId, slider->ScreenPointForValue(value));
            return true;
    }
    return false;
}

std::optional<Vector2> UIScriptHost::SliderPointFraction(PointerPhase phase, float value) {
    ui::Slider* slider = _findSlider ? _findSlider() : nullptr;
    if (!slider) return std::nullopt;
    // Must choose the same points as SliderPointer, or a replayed drag would touch a different
    // place. Down ignores `value` and uses the handle.
    Vector2 at = phase == PointerPhase::Down ? slider->HandleScreenPoint() : slider->ScreenPointForValue(value);
    Vector2 size = ui::UISystem::Of(_engine).screenSize();
    // The reverse of the conversion in Pointer: on a 540 by 960 screen, (270, 720) becomes (0.5,
    // 0.25), and Pointer turns that back into (270, 720).
    return Vector2{at.x / size.x, 1.0f - at.y / size.y};
}

void UIScriptHost::Pointer(PointerPhase phase, float x, float y) {
    auto& ui = ui::UISystem::Of(_engine);
    Vector2 size = ui.screenSize();
    // Scripts count from the top left; the UI's screen from the bottom left.
    Vector2 at{x * size.x, (1.0f - y) * size.y};
    switch (phase) {
        case PointerPhase::Down: ui.PointerDown(PointerId, at); break;
        case PointerPhase::Move: ui.PointerMove(PointerId, at); break;
        case PointerPhase::Up: ui.PointerUp(PointerId, at); break;
    }
}

void UIScriptHost::Key(const std::string& name) {
    if (_key) {
        _key(name);
        return;
    }
    Debug::Log("Script: key {} has no effect here", name);
}

bool UIScriptHost::Screenshot(const std::string& file) {
    if (!_screenshot) {
        Debug::LogWarning("Script: no window to take the screenshot {} from (headless run)", file);
        return false;
    }
    return _screenshot(file);
}

}  // namespace engine::app
