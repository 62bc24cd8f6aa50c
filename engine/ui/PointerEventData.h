#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {

// What the event system knows about one pointer (the mouse or one finger) when it calls a
// handler. Positions are screen pixels with the origin at the lower-left corner, y up.
struct PointerEventData {
    int PointerId = 0;
    Vector2 Position{0, 0};
    // Movement since the previous event of this pointer.
    Vector2 Delta{0, 0};
    // Where the current press began.
    Vector2 PressPosition{0, 0};

    // The object under the pointer (the top-most raycast target), and the one it entered last.
    Ref<GameObject> PointerCurrentRaycast;
    Ref<GameObject> PointerEnter;
    // The object whose press handler took the current press, and the object that was hit.
    Ref<GameObject> PointerPress;
    Ref<GameObject> RawPointerPress;
    // The object that receives the drag of the current press.
    Ref<GameObject> PointerDrag;

    bool Dragging = false;
    // Cleared once the pointer has moved past the drag threshold: a drag never clicks.
    bool EligibleForClick = false;
    // A press handler may clear it to get drag events from the first movement on (sliders).
    bool UseDragThreshold = true;
};

}  // namespace engine::ui
