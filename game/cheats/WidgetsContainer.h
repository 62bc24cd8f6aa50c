#pragma once

#include "engine/core/Object.h"
#include "engine/data/Asset.h"

namespace Module::CheatMenu {

class IWidgetData;
class Widget;
class CheatMenuButton;
class CheatMenuInputField;
class CheatMenuSeparator;
class CheatMenuSlider;
class CheatMenuDropdown;
class CheatMenuColorPicker;

// One template of each kind of row, chosen by the type of a widget record.
class WidgetsContainer : public engine::Record {
public:
    // The template for the record's kind; none (with a warning) for any other record.
    Widget* GetWidget(const IWidgetData* data) const;

    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<CheatMenuButton> cheatMenuButton;
    engine::Ref<CheatMenuInputField> cheatMenuInputField;
    engine::Ref<CheatMenuSeparator> separator;
    engine::Ref<CheatMenuSlider> cheatMenuSlider;
    engine::Ref<CheatMenuDropdown> cheatMenuDropdown;
    engine::Ref<CheatMenuColorPicker> cheatMenuColorPicker;
};

}  // namespace Module::CheatMenu
