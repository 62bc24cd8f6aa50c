/*
 * Declares a cheat panel widget and the record that describes it. The record carries the label and
 * the action, and the widget shows the one and runs the other.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/cheats/Widget.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Module::CheatMenu {

class CheatMenuButton : public Widget {
public:
    class Data : public IWidgetData {
    public:
        Data(std::function<void()> callback, std::string text)
            : callback(std::move(callback)), text(std::move(text)) {}
        // Const, because the content's list and the widget share one record.
        const std::function<void()> callback;
        const std::string text;
        // The canvas also names the widget's object after this.
        std::string Caption() const override { return text; }
    };

    void Initialize(const std::shared_ptr<const IWidgetData>& data) override;
    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void OnClick();

    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> text;
    // Null until Initialize receives a record of this type.
    std::shared_ptr<const Data> currentData;
};

}  // namespace Module::CheatMenu
