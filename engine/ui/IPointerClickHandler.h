#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Told when a press that began here ends here without having turned into a drag.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
