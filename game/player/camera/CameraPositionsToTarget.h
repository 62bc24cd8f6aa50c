#pragma once

#include "engine/core/Math.h"
#include "game/player/camera/TypeCamera.h"

namespace engine {
class Reflector;
}

namespace StaticData {

// The follow offsets of one camera type: where the camera stands relative to the character
// at the smallest size request (Min) and at the largest (Max).
struct CameraPositionsToTarget {
    GameCamera::TypeCamera TypeCamera = GameCamera::TypeCamera::SimpleCamera;
    engine::Vector3 MinPositionToTarget{0, 0, 0};
    engine::Vector3 MaxPositionToTarget{0, 0, 0};

    void Reflect(engine::Reflector& r);
};

}  // namespace StaticData
