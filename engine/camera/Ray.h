#pragma once

#include "engine/core/Math.h"

namespace engine {

// A half line in world space; Direction has unit length.
struct Ray {
    Vector3 Origin{0, 0, 0};
    Vector3 Direction{0, 0, 1};

    Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

}  // namespace engine
