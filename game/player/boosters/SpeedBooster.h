#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace Boosters {

// A pick-up that adds forward speed to whichever character runs through it. It stays in
// view once taken; only its volume goes off.
class SpeedBooster : public engine::Component {
public:
    static constexpr float _offset = 0.05f;

    float AddingSpeed() const { return _addingSpeed; }

    // Authoring: sets the pick-up into the road under it (its height becomes the road
    // piece's parent's height, a little below). Returns an empty text when it moved it,
    // else why not.
    std::string SetPosition();

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void AuthoringCommands(engine::AuthoringCommandList& commands) override;
    void Reflect(engine::Reflector& r) override;

private:
    void DisableCollider();

    engine::Ref<engine::Collider> _collider;
    float _addingSpeed = 4.0f;
};

}  // namespace Boosters
