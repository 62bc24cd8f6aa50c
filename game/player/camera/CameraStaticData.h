#pragma once

#include <vector>

#include "engine/data/Asset.h"
#include "game/player/camera/CameraPositionsToTarget.h"

namespace StaticData {

// The camera's tuning: the near and far follow offsets of each camera type and how fast the
// offset follows the slider (per second).
class CameraStaticData : public engine::Record {
public:
    const std::vector<CameraPositionsToTarget>& CameraPositions() const { return _cameraPositions; }
    float SmoothingSpeed() const { return _smoothingSpeed; }

    void Reflect(engine::Reflector& r) override;

private:
    std::vector<CameraPositionsToTarget> _cameraPositions;
    float _smoothingSpeed = 3.0f;
};

}  // namespace StaticData
