#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/cheats/IWidgetData.h"

namespace Module::CheatMenu {

// One row of the cheat panel, built from a copy of its template and filled from its record.
// A widget shares its record, so a row stays safe to use when its content is replaced.
class Widget : public engine::Component {
public:
    virtual void Initialize(const std::shared_ptr<const IWidgetData>& data) = 0;
};

}  // namespace Module::CheatMenu
