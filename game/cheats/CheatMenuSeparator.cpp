/*
 * Copies a record's text into a header label, once, in Initialize. The record is not kept, since
 * this row has no callback to serve later.
 */
#include "game/cheats/CheatMenuSeparator.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(Module::CheatMenu::CheatMenuSeparator)

namespace Module::CheatMenu {

void CheatMenuSeparator::Reflect(engine::Reflector& r) {
    r.Field("text", text);
}

void CheatMenuSeparator::Initialize(const std::shared_ptr<const IWidgetData>& data) {
    auto record = std::dynamic_pointer_cast<const Data>(data);
    if (record && text) text->SetText(record->text);
}

}  // namespace Module::CheatMenu
