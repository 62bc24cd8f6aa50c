#include "game/player/camera/CameraStaticData.h"

#include "engine/data/Reflector.h"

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

}  // namespace StaticData
