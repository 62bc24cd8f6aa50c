#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Told on each movement of a press that this object drags, once the drag has begun.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
