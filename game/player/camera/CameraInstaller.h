#pragma once

#include <memory>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Object.h"
#include "engine/di/SceneInstaller.h"
#include "game/player/camera/CameraStaticData.h"

namespace GameCamera {

// Makes the camera's tuning and the level's main virtual camera known to the container.
class CameraInstaller : public engine::di::SceneInstaller {
public:
    void InstallBindings() override;
    void Reflect(engine::Reflector& r) override;

private:
    std::shared_ptr<StaticData::CameraStaticData> _cameraStaticData;
    engine::Ref<engine::VirtualCamera> _virtualCamera;
};

}  // namespace GameCamera
