/*
 * Maps a widget record to the template that can show it, by testing the record's dynamic type
 * against each known kind. The templates are references filled through Reflect. A new kind of row
 * needs a field, a line in Reflect and a test in GetWidget.
 */
#include "game/cheats/WidgetsContainer.h"

#include "engine/core/Debug.h"
#include "engine/data/Reflector.h"
#include "game/cheats/CheatMenuButton.h"
#include "game/cheats/CheatMenuColorPicker.h"
#include "game/cheats/CheatMenuDropdown.h"
#include "game/cheats/CheatMenuInputField.h"
#include "game/cheats/CheatMenuSeparator.h"
#include "game/cheats/CheatMenuSlider.h"

namespace Module::CheatMenu {

void WidgetsContainer::Reflect(engine::Reflector& r) {
    r.Field("cheatMenuButton", cheatMenuButton);
    r.Field("cheatMenuInputField", cheatMenuInputField);
    r.Field("separator", separator);
    r.Field("cheatMenuSlider", cheatMenuSlider);
    r.Field("cheatMenuDropdown", cheatMenuDropdown);
    r.Field("cheatMenuColorPicker", cheatMenuColorPicker);
}

// The result is the template itself, not a copy, and it is null without a warning when the kind is
// known but its reference is unset. Callers must test for null.
Widget* WidgetsContainer::GetWidget(const IWidgetData* data) const {
    if (dynamic_cast<const CheatMenuButton::Data*>(data)) return cheatMenuButton.Get();
    if (dynamic_cast<const CheatMenuInputField::Data*>(data)) return cheatMenuInputField.Get();
    if (dynamic_cast<const CheatMenuSeparator::Data*>(data)) return separator.Get();
    if (dynamic_cast<const CheatMenuSlider::Data*>(data)) return cheatMenuSlider.Get();
    if (dynamic_cast<const CheatMenuDropdown::Data*>(data)) return cheatMenuDropdown.Get();
    if (dynamic_cast<const CheatMenuColorPicker::Data*>(data)) return cheatMenuColorPicker.Get();
    // A null record also ends here, because dynamic_cast of a null pointer gives null; hence the
    // check before ToString.
    engine::Debug::LogWarning("[Module.CheatMenu] No implementation for data={}",
                              data ? data->ToString() : std::string("null"));
    return nullptr;
}

}  // namespace Module::CheatMenu
