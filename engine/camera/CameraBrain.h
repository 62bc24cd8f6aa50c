#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Engine;
class Camera;
class VirtualCamera;

// Films the game through the virtual cameras. After the components' LateUpdate each frame it
// updates every live virtual camera, picks the one with the highest priority (ties: the one
// made live or raised most recently) and puts the main camera at its position and rotation
// with its field of view. When the pick changes it blends: from where the main camera stood
// at that moment to the new camera, over the main camera's default blend time, eased in and
// out (cubic). The first pick is a cut. With no live virtual camera the main camera stays.
class CameraBrain : public EngineSystem {
public:
    explicit CameraBrain(Engine& engine);

    // The engine's brain, added on first use.
    static CameraBrain& Of(Engine& engine);

    Camera* MainCamera() const;
    VirtualCamera* LiveCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }

    void LateStep() override;
    // One frame of `deltaTime` seconds of game time; LateStep passes the frame's.
    void Step(float deltaTime);

    // Bookkeeping by the components.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddVirtualCamera(VirtualCamera& camera);
    void RemoveVirtualCamera(VirtualCamera& camera);
    void MarkRecent(VirtualCamera& camera);

private:
    VirtualCamera* Pick() const;

    Engine& _engine;
    std::vector<Ref<Camera>> _cameras;
    std::vector<Ref<VirtualCamera>> _virtualCameras;
    long long _clock = 0;
    Ref<VirtualCamera> _live;
    bool _placed = false;  // the main camera has been put at a virtual camera
    bool _blending = false;
    float _blendElapsed = 0.0f;
    float _blendDuration = 0.0f;
    Vector3 _fromPosition{0, 0, 0};
    Quaternion _fromRotation = math::Identity();
    float _fromFieldOfView = 60.0f;
};

}  // namespace engine
