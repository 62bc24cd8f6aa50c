/*
 * Declares the simplest row here, a caption with no input, and its record. The widget holds only
 * its label, so later needs for the record's data would call for a stored pointer as in the other
 * rows.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/cheats/Widget.h"

namespace engine::ui {
class Text;
}

namespace Module::CheatMenu {

// A section header of the panel.
class CheatMenuSeparator : public Widget {
public:
    class Data : public IWidgetData {
    public:
        explicit Data(std::string text) : text(std::move(text)) {}
        const std::string text;
        std::string Caption() const override { return text; }
    };

    void Initialize(const std::shared_ptr<const IWidgetData>& data) override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::ui::Text> text;
};

}  // namespace Module::CheatMenu
