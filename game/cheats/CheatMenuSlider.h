/*
 * Declares a slider row with a whole-number toggle and labels for its bounds and current value,
 * together with its record. The record gives only the starting state; the live value belongs to
 * the slider and reaches the project through the callback.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/cheats/Widget.h"

namespace engine::ui {
class Slider;
class Text;
class Toggle;
}  // namespace engine::ui

namespace Module::CheatMenu {

// A value in a range; the toggle switches between continuous values and whole numbers.
class CheatMenuSlider : public Widget {
public:
    class Data : public IWidgetData {
    public:
        // The three floats come in the order minimum, maximum, current. Swapping them still
        // compiles, so check the order at each call.
        Data(std::function<void(float)> callback, std::string textHeader, float minValue,
             float maxValue, float currentValue)
            : callback(std::move(callback)),
              textHeader(std::move(textHeader)),
              minValue(minValue),
              maxValue(maxValue),
              currentValue(currentValue) {}
        const std::function<void(float)> callback;
        const std::string textHeader;
        std::string Caption() const override { return textHeader; }
        const float minValue;
        const float maxValue;
        // May lie outside the range: with bounds 0 and 1, a value of 5 starts the slider at 1.
        const float currentValue;
    };

    void Initialize(const std::shared_ptr<const IWidgetData>& data) override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void OnValue(float value);
    void OnToggle(bool wholeNumbers);

    engine::Ref<engine::ui::Text> headerText;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Toggle> toggle;
    engine::Ref<engine::ui::Text> minValueText;
    engine::Ref<engine::ui::Text> maxValueText;
    engine::Ref<engine::ui::Text> currentValueText;
    std::shared_ptr<const Data> currentData;
    // Set once Start has added the listeners, so that a repeated Start adds no second pair and
    // OnDestroy removes only what was added.
    bool _listening = false;
};

}  // namespace Module::CheatMenu
