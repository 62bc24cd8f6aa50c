/*
 * Fills a dropdown from a record and reports the user's choice as an index. Initialize copies the
 * entries into the control, Start begins listening, and OnChosen forwards to the record's
 * callback.
 */
#include "game/cheats/CheatMenuDropdown.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(Module::CheatMenu::CheatMenuDropdown)

namespace Module::CheatMenu {

void CheatMenuDropdown::Reflect(engine::Reflector& r) {
    r.Field("headerText", headerText);
    r.Field("dropdown", dropdown);
}

void CheatMenuDropdown::Initialize(const std::shared_ptr<const IWidgetData>& data) {
    currentData = std::dynamic_pointer_cast<const Data>(data);
    // A record of another type leaves the row unfilled, and OnChosen then stays silent because
    // currentData is null.
    if (!currentData) return;
    if (headerText) headerText->SetText(currentData->textHeader);
    for (const std::string& entry : currentData->listData) listNameOptions.push_back(entry);
    if (dropdown) {
        dropdown->ClearOptions();
        dropdown->AddOptions(listNameOptions);
    }
}

void CheatMenuDropdown::Start() {
    if (!dropdown || _listening) return;
    dropdown->onValueChanged().AddListener(this, &CheatMenuDropdown::OnChosen);
    _listening = true;
}

void CheatMenuDropdown::OnDestroy() {
    // The flag skips the removal when Start never ran and so nothing was added.
    if (dropdown && _listening)
        dropdown->onValueChanged().RemoveListener(this, &CheatMenuDropdown::OnChosen);
}

void CheatMenuDropdown::OnChosen(int index) {
    if (currentData && currentData->callback) currentData->callback(index);
}

}  // namespace Module::CheatMenu
