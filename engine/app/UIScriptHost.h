#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app/ScriptHost.h"
#include "engine/ui/UIDriver.h"

namespace engine {
class Engine;
namespace ui {
class Slider;
}
}  // namespace engine

namespace engine::app {

// Carries out script commands on the running game's UI, through the same input path as a
// finger: pointer events queued on the UI system.
class UIScriptHost : public ScriptHost {
public:
    // The pointer id scripts and recordings use for raw and slider input.
    static constexpr int PointerId = 7;

    using SliderFinder = std::function<ui::Slider*()>;
    using ScreenshotTaker = std::function<bool(const std::string&)>;
    using KeyHandler = std::function<void(const std::string&)>;
    using AutoplayHook = std::function<bool()>;

    UIScriptHost(Engine& engine, SliderFinder findSlider);

    void SetScreenshotTaker(ScreenshotTaker taker) { _screenshot = std::move(taker); }
    void SetKeyHandler(KeyHandler handler) { _key = std::move(handler); }
    void SetAutoplay(AutoplayHook start, AutoplayHook active) {
        _autoplayStart = std::move(start);
        _autoplayActive = std::move(active);
    }

    bool PressWidget(const std::string& path) override { return _driver.Press(path); }
    bool ReleaseWidget(const std::string& path) override { return _driver.Release(path); }
    bool ClickWidget(const std::string& path) override { return _driver.Click(path); }
    std::optional<float> SliderValue() override;
    bool SliderPointer(PointerPhase phase, float value) override;
    void Pointer(PointerPhase phase, float x, float y) override;
    void Key(const std::string& name) override;
    bool Screenshot(const std::string& file) override;
    std::optional<std::string> ReadText(const std::string& path) override {
        return _driver.ReadText(path);
    }
    bool StartAutoplay() override { return _autoplayStart && _autoplayStart(); }
    bool AutoplayActive() override { return _autoplayActive && _autoplayActive(); }

    // Where SliderPointer puts the finger, as fractions of the screen from the top left.
    std::optional<Vector2> SliderPointFraction(PointerPhase phase, float value);

private:
    Engine& _engine;
    ui::UIDriver _driver;
    SliderFinder _findSlider;
    ScreenshotTaker _screenshot;
    KeyHandler _key;
    AutoplayHook _autoplayStart;
    AutoplayHook _autoplayActive;
};

}  // namespace engine::app
