#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Told when a press that this object drags first moves past the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
