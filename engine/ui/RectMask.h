#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Clips everything below its object to its rectangle: what lies outside is neither drawn
// nor reachable by the pointer (the viewport of a scrolling list). Masks nest: an element
// shows only where every enabled mask above it shows.
class RectMask : public Component {
public:
    // The screen rectangle that `object` is clipped to, or none when no mask covers it.
    static std::optional<Rect> ClipOf(const GameObject& object);
    // Whether a screen point on `object` is left visible by the masks above it.
    static bool Shows(const GameObject& object, Vector2 screenPoint);
};

}  // namespace engine::ui
