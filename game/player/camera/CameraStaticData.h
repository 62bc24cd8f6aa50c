#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "game/player/camera/CameraPositionsToTarget.h"

namespace GameCamera {
class CameraControl;
}

namespace StaticData {

// The camera's tuning: the near and far follow offsets of each camera type and how fast the
// offset follows the slider (per second).
class CameraStaticData : public engine::Record {
public:
    const std::vector<CameraPositionsToTarget>& CameraPositions() const { return _cameraPositions; }
    float SmoothingSpeed() const { return _smoothingSpeed; }

    // Authoring only (the level tool): store where the scene's main camera stands as the near
    // (Min) or far (Max) offset of every entry of the control's camera type: the live one
    // once the control has chosen, else the one it chooses at creation. The offset is taken
    // from that camera's follow target, as the game applies it (from the world origin when
    // the camera follows nothing). Returns an empty text, or why nothing was stored.
    std::string SaveMinPositionToTarget(GameCamera::CameraControl& control,
                                        const engine::Vector3& mainCameraPosition);
    std::string SaveMaxPositionToTarget(GameCamera::CameraControl& control,
                                        const engine::Vector3& mainCameraPosition);

    void Reflect(engine::Reflector& r) override;

private:
    std::string SavePosition(GameCamera::CameraControl& control,
                             const engine::Vector3& mainCameraPosition, bool max);

    std::vector<CameraPositionsToTarget> _cameraPositions;
    float _smoothingSpeed = 3.0f;
    // The control the last authoring action read; not authored.
    engine::Ref<GameCamera::CameraControl> _cameraControl;
};

}  // namespace StaticData
