#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Told when a press starts on this object or a child without a press handler of its own.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
