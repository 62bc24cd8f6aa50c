#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class FollowOffsetBody;

// A place the main camera can film from. While enabled it is live; the camera brain shows
// the live one with the highest priority (ties: the one made live or raised most recently).
// Each frame the brain updates every live camera: a FollowOffsetBody on the same object keeps
// it at its offset from the Follow target, and a LookAt target turns it to face that target.
// With no target (or no body) it stays where it stands.
class VirtualCamera : public Component {
public:
    int priority() const { return _priority; }
    // Raising the priority makes this camera the most recent one among equals.
    void SetPriority(int priority);

    Transform* follow() const { return _follow.Get(); }
    void SetFollow(Transform* target);
    Transform* lookAt() const { return _lookAt.Get(); }
    void SetLookAt(Transform* target);

    float fieldOfView() const { return _fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }

    // The follow-offset body on this object, or null.
    FollowOffsetBody* GetFollowOffsetBody() const;

    // Moves and turns the camera for this frame (the brain calls it).
    void UpdateCamera(float deltaTime);
    // When it last became live or was raised (the brain's counter).
    long long liveStamp() const { return _liveStamp; }

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraBrain;

    int _priority = 10;
    Ref<Transform> _follow;
    Ref<Transform> _lookAt;
    float _fieldOfView = 60.0f;
    long long _liveStamp = 0;
    bool _snap = true;  // just made live: the next update goes straight to the target
};

}  // namespace engine
