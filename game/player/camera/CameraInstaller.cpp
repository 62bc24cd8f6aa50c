/*
 * Publishes the authored camera tuning record and, when one is assigned, the virtual camera to the
 * container, where other components can get them.
 */
#include "game/player/camera/CameraInstaller.h"

#include "engine/core/Debug.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(GameCamera::CameraInstaller)

namespace GameCamera {

void CameraInstaller::Reflect(engine::Reflector& r) {
    r.Field("_cameraStaticData", _cameraStaticData);
    r.Field("_virtualCamera", _virtualCamera);
}

void CameraInstaller::InstallBindings() {
    if (!_cameraStaticData) {
        engine::Debug::LogError(
            "CameraInstaller on {}: field _cameraStaticData names no record; "
            "the cameras keep their authored offsets",
            gameObject().transform().Path());
        // A default record stands in so that the binding below is never null; its position list is
        // empty, so it holds no offsets for any camera type.
        _cameraStaticData = std::make_shared<StaticData::CameraStaticData>();
    }
    container().BindInstance<StaticData::CameraStaticData>(_cameraStaticData);
    if (auto* camera = _virtualCamera.Get())
        container().BindInstance<engine::VirtualCamera>(camera);
}

}  // namespace GameCamera
