/*
 * Declares a text entry row and its record, which carries the callback, the caption and the
 * field's content type. The row shares the record from Initialize on and consults it at each
 * click.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "game/cheats/Widget.h"

namespace engine::ui {
// InputField is included in full instead of being declared here, because the record names its
// nested ContentType, and a nested type cannot be reached through a forward declaration.
class Button;
class Text;
}  // namespace engine::ui

namespace Module::CheatMenu {

// A text entry with an apply button that hands the typed text to the project.
class CheatMenuInputField : public Widget {
public:
    class Data : public IWidgetData {
    public:
        Data(std::function<void(const std::string&)> callback, std::string text,
             engine::ui::InputField::ContentType contentType)
            : callback(std::move(callback)), text(std::move(text)), contentType(contentType) {}
        const std::function<void(const std::string&)> callback;
        const std::string text;
        std::string Caption() const override { return text; }
        const engine::ui::InputField::ContentType contentType;
    };

    void Initialize(const std::shared_ptr<const IWidgetData>& data) override;
    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void OnApply();

    engine::Ref<engine::ui::InputField> inputField;
    engine::Ref<engine::ui::Button> applyButton;
    engine::Ref<engine::ui::Text> headerText;
    std::shared_ptr<const Data> currentData;
};

}  // namespace Module::CheatMenu
