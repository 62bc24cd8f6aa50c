/*
 * Declares a panel row with a colour picker and two buttons, plus the constant record that feeds
 * it. The project builds the record once; the row shares it and takes its caption, callback and
 * reset colour from there.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/cheats/Widget.h"

namespace engine::ui {
class Button;
class ColorPicker;
class Text;
}  // namespace engine::ui

namespace Module::CheatMenu {

// A colour for the project: apply hands over the picked colour, reset goes back to the
// record's default first.
class CheatMenuColorPicker : public Widget {
public:
    class Data : public IWidgetData {
    public:
        // The callback may be empty, since both click handlers test it before calling.
        Data(std::function<void(const engine::Color&)> callback, std::string text,
             engine::Color defaultColor)
            : callback(std::move(callback)), text(std::move(text)), defaultColor(defaultColor) {}
        const std::function<void(const engine::Color&)> callback;
        const std::string text;
        std::string Caption() const override { return text; }
        const engine::Color defaultColor;
    };

    void Initialize(const std::shared_ptr<const IWidgetData>& data) override;
    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void OnApply();
    void OnReset();

    engine::Ref<engine::ui::ColorPicker> colorPicker;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::Button> resetButton;
    engine::Ref<engine::ui::Button> applyButton;
    // Null until Initialize gets a record of this type; sharing it keeps the callback alive as
    // long as the row holds it.
    std::shared_ptr<const Data> currentData;
};

}  // namespace Module::CheatMenu
