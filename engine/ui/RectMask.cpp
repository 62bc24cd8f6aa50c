/*
 * Intersects the screen rectangles of the enabled masks on an object and its ancestors, and tests
 * points against what remains.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(engine::ui::RectMask)

namespace engine::ui {

// The walk starts at the object itself, so a mask clips its own object too.
std::optional<Rect> RectMask::ClipOf(const GameObject& object) {
    std::optional<Rect> clip;
    for (const GameObject* at = &object; at; at = at->parent()) {
        auto* mask = at->GetComponent<RectMask>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        auto* rect = at->GetComponent<RectTransform>();
        if (!rect) continue;
        const Rect r = rect->GetScreenRect();
        if (!clip) {
            clip = r;
            continue;
        }
        const float x0 = std::max(clip->xMin(), r.xMin());
        const float y0 = std::max(clip->yMin(), r.yMin());
        // Masks that don't overlap give an empty size, not a negative one: spans 0..10 and 20..30
        // give x0 = 20, x1 = max(20, 10) = 20, width 0.
        const float x1 = std::max(x0, std::min(clip->xMax(), r.xMax()));
        const float y1 = std::max(y0, std::min(clip->yMax(), r.yMax()));
        clip = Rect{x0, y0, x1 - x0, y1 - y0};
    }
    return clip;
}

bool RectMask::Shows(const GameObject& object, Vector2 screenPoint) {
    const std::optional<Rect> clip = ClipOf(object);
    return !clip || clip->Contains(screenPoint);
}

}  // namespace engine::ui
