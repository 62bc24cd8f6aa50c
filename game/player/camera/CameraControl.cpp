/*
 * Selects the level's live camera by priority and shifts its follow offset with the character's
 * size. ChangeCamera makes the camera of a type current and loads that type's two offsets; Update
 * maps the control's value to a point between them and eases the camera body toward it. Events for
 * a fall and for the finish detach the camera or switch to the finish one. Constructor must come
 * before Awake, which already needs the static data for the offsets.
 */
#include "game/player/camera/CameraControl.h"

#include "engine/runtime/Engine.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/level/Finish.h"
#include "game/level/obstacles/beam/Beam.h"
#include "game/player/camera/CameraStaticData.h"

ENGINE_REGISTER_COMPONENT(GameCamera::CameraControl)

namespace GameCamera {

void CameraControl::Reflect(engine::Reflector& r) {
    r.Field("_cameras", _cameras);
    r.Field("_bossLevel", _bossLevel);
}

void CameraControl::Constructor(StaticData::CameraStaticData* staticData,
                                GameInput::IControl* control) {
    _cameraStaticData = staticData;
    _control = GameInput::ControlRef(control);
    if (staticData) _smoothingSpeed = staticData->SmoothingSpeed();
}

void CameraControl::Awake() {
    ChangeCamera(StartCameraType());
    Obstacles::Beam::Beam::CharacterFell.Subscribe(this, &CameraControl::RemoveFollowTarget);
    Level::Finish::FinishHasBeenCrossed.Subscribe(this, &CameraControl::SetFinishCamera);
}

// The events belong to the classes and can outlive this component, so a subscription left behind
// would call into a destroyed object.
void CameraControl::OnDestroy() {
    Obstacles::Beam::Beam::CharacterFell.Unsubscribe(this, &CameraControl::RemoveFollowTarget);
    Level::Finish::FinishHasBeenCrossed.Unsubscribe(this, &CameraControl::SetFinishCamera);
}

void CameraControl::ChangeCamera(GameCamera::TypeCamera typeCamera) {
    for (const auto& ref : _cameras) {
        LevelCamera* levelCamera = ref.Get();
        if (!levelCamera) continue;
        engine::VirtualCamera* camera = levelCamera->Camera();
        if (levelCamera->TypeCamera() == typeCamera) {
            if (camera) camera->SetPriority(LivePriority);
            _currentLevelCamera = levelCamera;
            _levelCamera = camera;
        } else if (camera) {
            camera->SetPriority(0);
        }
    }
    // With no camera of the type the live one stays as it was.
    if (LevelCamera* current = _currentLevelCamera.Get()) {
        SetPositions(current->TypeCamera());
        engine::VirtualCamera* camera = _levelCamera.Get();
        // Without an offset body, Update still computes the target but moves nothing.
        _followOffsetBody = camera ? camera->GetFollowOffsetBody() : nullptr;
    }
}

void CameraControl::SetPositions(GameCamera::TypeCamera typeCamera) {
    if (!_cameraStaticData) return;
    for (const auto& entry : _cameraStaticData->CameraPositions()) {
        // A type without an entry keeps the offsets loaded before it.
        if (entry.TypeCamera != typeCamera) continue;
        _minPositionToTarget = entry.MinPositionToTarget;
        _maxPositionToTarget = entry.MaxPositionToTarget;
    }
}

void CameraControl::SetFinishCamera(Player::TypeCharacter typeCharacter) {
    // The boss crossing the finish leaves the camera as it is.
    if (typeCharacter == Player::TypeCharacter::Player) ChangeCamera(TypeCamera::FinishCamera);
}

void CameraControl::RemoveFollowTarget() {
    if (auto* camera = _levelCamera.Get()) {
        camera->SetFollow(nullptr);
        camera->SetLookAt(nullptr);
    }
}

engine::Vector3 CameraControl::ComputeTargetPosition(float value) const {
    const float v = engine::math::Clamp01(value);
    // Offsets (0, 4, -6) and (0, 8, -10) at value 0.25 give (0, 5, -7).
    return _minPositionToTarget + (_maxPositionToTarget - _minPositionToTarget) * v;
}

void CameraControl::Update() {
    GameInput::IControl* control = _control.Get();
    if (!control) return;
    _targetPosition = ComputeTargetPosition(control->GetValue());
    if (_followOffsetBody) UpdateFollowOffset(_targetPosition);
}

void CameraControl::UpdateFollowOffset(const engine::Vector3& target) {
    engine::FollowOffsetBody* body = _followOffsetBody.Get();
    // The share of the remaining distance covered this frame: speed 5 over 0.1 s covers half.
    // Capping it at 1 keeps a long frame from overshooting the target.
    const float t = engine::math::Clamp01(_smoothingSpeed * engine().time().deltaTime);
    body->FollowOffset += (target - body->FollowOffset) * t;
}

}  // namespace GameCamera
