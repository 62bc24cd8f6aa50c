#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/player/camera/TypeCamera.h"

namespace GameCamera {

// Tags one of the level's virtual cameras with the part it plays.
class LevelCamera : public engine::Component {
public:
    engine::VirtualCamera* Camera() const { return _camera.Get(); }
    GameCamera::TypeCamera TypeCamera() const { return _typeCamera; }

    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::VirtualCamera> _camera;
    GameCamera::TypeCamera _typeCamera = GameCamera::TypeCamera::SimpleCamera;
};

}  // namespace GameCamera
