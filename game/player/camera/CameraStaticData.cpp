#include "game/player/camera/CameraStaticData.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Reflector.h"
#include "game/player/camera/CameraControl.h"

namespace StaticData {

void CameraPositionsToTarget::Reflect(engine::Reflector& r) {
    r.Field("TypeCamera", TypeCamera);
    r.Field("MinPositionToTarget", MinPositionToTarget);
    r.Field("MaxPositionToTarget", MaxPositionToTarget);
}

void CameraStaticData::Reflect(engine::Reflector& r) {
    r.Field("_cameraPositions", _cameraPositions);
    r.Field("_smoothingSpeed", _smoothingSpeed);
}

std::string CameraStaticData::SaveMinPositionToTarget(GameCamera::CameraControl& control,
                                                      const engine::Vector3& mainCameraPosition) {
    return SavePosition(control, mainCameraPosition, false);
}

std::string CameraStaticData::SaveMaxPositionToTarget(GameCamera::CameraControl& control,
                                                      const engine::Vector3& mainCameraPosition) {
    return SavePosition(control, mainCameraPosition, true);
}

std::string CameraStaticData::SavePosition(GameCamera::CameraControl& control,
                                           const engine::Vector3& mainCameraPosition, bool max) {
    _cameraControl = &control;
    const GameCamera::LevelCamera* current = control.CurrentLevelCamera();
    const GameCamera::TypeCamera type = current ? current->TypeCamera() : control.StartCameraType();
    const auto typeName = std::string(engine::EnumNames<GameCamera::TypeCamera>::Name(type));

    // The follow offset is measured from the target the camera of that type follows: the
    // camera's world position alone is the offset only for a character at the origin.
    engine::Vector3 target{0, 0, 0};
    if (!current)
        for (const auto& ref : control.Cameras())
            if (ref && ref->TypeCamera() == type) current = ref.Get();
    if (current && current->Camera())
        if (engine::Transform* follow = current->Camera()->follow()) target = follow->position();

    // A tenth of a millimetre is finer than any camera move; it keeps the record free of
    // float noise (2.3, not 2.3000002).
    engine::Vector3 offset = mainCameraPosition - target;
    for (int i = 0; i < 3; ++i) offset[i] = std::round(offset[i] * 1e4f) / 1e4f;
    bool stored = false;
    for (auto& entry : _cameraPositions) {
        if (entry.TypeCamera != type) continue;
        (max ? entry.MaxPositionToTarget : entry.MinPositionToTarget) = offset;
        stored = true;
    }
    if (!stored)
        return "CameraStaticData " + assetPath() +
               " has no entry in _cameraPositions for camera type " + typeName;
    return "";
}

}  // namespace StaticData
