#pragma once

#include "engine/core/Math.h"

namespace engine::ui {

// An axis-aligned rectangle: (x, y) is its lower-left corner, y grows upwards.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside, so a pointer on the border of a button still hits it.
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine::ui
