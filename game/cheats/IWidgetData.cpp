/*
 * Names a record by its dynamic type, so subclasses need no override.
 */
#include "game/cheats/IWidgetData.h"

#include "engine/core/TypeName.h"

namespace Module::CheatMenu {

std::string IWidgetData::ToString() const {
    return engine::Demangle(typeid(*this).name());
}

}  // namespace Module::CheatMenu
