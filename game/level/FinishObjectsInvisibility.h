#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/TypeCharacter.h"

namespace Level {

// Clears the view of the player's celebration: when the player crosses the finish, the
// obstacle pieces standing within a sphere around this object are hidden.
class FinishObjectsInvisibility : public engine::Component {
public:
    static constexpr int MaxResults = 1000;

    void DisableObjects(Player::TypeCharacter typeCharacter);
    float Radius() const { return _radius; }

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    void OnValidate() override;

private:
    static void Hide(engine::GameObject* object);

    float _radius = 0.0f;
    int _layerMask = -1;
    std::vector<engine::Collider*> _results = std::vector<engine::Collider*>(MaxResults);
};

}  // namespace Level
