#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace Infrastructure {

// Ready-made timed routines and one-coordinate setters. Positions and rotations are world
// values; scales are local. The routines are returned unstarted: callers start them on one
// of their own components, and a routine ends early if its object goes away.
class Extensions {
public:
    static engine::Routine MoveTo(engine::Transform* t, engine::Vector3 target, float duration,
                                  std::function<void()> doAction, float delay);
    static engine::Routine WaitDo(float wait, std::function<void()> action);
    static engine::Routine RotateOverTime(engine::Transform* t, engine::Vector3 axis, float angle,
                                          float duration);

    static void SetPositionX(engine::Transform& transform, float x);
    static void SetPositionY(engine::Transform& transform, float y);
    static void SetPositionZ(engine::Transform& transform, float z);
    static void SetScaleY(engine::Transform& transform, float y);
};

}  // namespace Infrastructure
