#pragma once

#include <vector>

#include "engine/camera/FollowOffsetBody.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/player/TypeCharacter.h"
#include "game/player/camera/LevelCamera.h"
#include "game/player/camera/TypeCamera.h"
#include "game/player/input/ControlRef.h"

namespace StaticData {
class CameraStaticData;
}

namespace GameCamera {

// Picks the level's live camera (ordinary, boss, finish) and moves its follow offset between
// a near and a far position as the player drags the slider, so that a large character is
// filmed from farther back.
class CameraControl : public engine::Component {
public:
    static constexpr int LivePriority = 1;

    void Constructor(StaticData::CameraStaticData* staticData, GameInput::IControl* control);

    LevelCamera* CurrentLevelCamera() const { return _currentLevelCamera.Get(); }
    const std::vector<engine::Ref<LevelCamera>>& Cameras() const { return _cameras; }
    // The camera type made live at creation.
    GameCamera::TypeCamera StartCameraType() const {
        return _bossLevel ? TypeCamera::BossCamera : TypeCamera::SimpleCamera;
    }
    void ChangeCamera(GameCamera::TypeCamera typeCamera);
    // The offset wanted for a control value.
    engine::Vector3 ComputeTargetPosition(float value) const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    void SetPositions(GameCamera::TypeCamera typeCamera);
    void SetFinishCamera(Player::TypeCharacter typeCharacter);
    void RemoveFollowTarget();
    void UpdateFollowOffset(const engine::Vector3& target);

    std::vector<engine::Ref<LevelCamera>> _cameras;
    bool _bossLevel = false;
    GameInput::ControlRef _control;
    StaticData::CameraStaticData* _cameraStaticData = nullptr;
    engine::Ref<engine::FollowOffsetBody> _followOffsetBody;
    engine::Ref<LevelCamera> _currentLevelCamera;
    engine::Ref<engine::VirtualCamera> _levelCamera;
    engine::Vector3 _minPositionToTarget{0, 0, 0};
    engine::Vector3 _maxPositionToTarget{0, 0, 0};
    engine::Vector3 _targetPosition{0, 0, 0};
    float _smoothingSpeed = 0.0f;
};

}  // namespace GameCamera
