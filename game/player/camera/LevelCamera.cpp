/*
 * Registers the camera tag component and maps its authored fields, the virtual camera and its
 * type.
 */
#include "game/player/camera/LevelCamera.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(GameCamera::LevelCamera)

namespace GameCamera {

void LevelCamera::Reflect(engine::Reflector& r) {
    r.Field("_camera", _camera);
    r.Field("_typeCamera", _typeCamera);
}

}  // namespace GameCamera
