#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/TypeCharacter.h"

namespace Level {

// The chest at the finish. The player's crossing starts its opening; the moment the lid
// opens, the animation calls OnOpenChest and the gems inside are thrown out one by one.
class Chest : public engine::Component {
public:
    static const int Open;
    static constexpr float ThrowInterval = 0.03f;
    static constexpr float ThrowImpulse = 10.0f;

    void OpenChestAnimation(Player::TypeCharacter typeCharacter);
    // The opening's animation event.
    void OnOpenChest();

    // Authoring: collects the gem bodies below the chest; throws them to preview the spray.
    std::string SetGems();
    std::string ThrowGems();

    const std::vector<engine::Ref<engine::Rigidbody>>& Gems() const { return _gems; }

    bool HandleMessage(std::string_view message) override;
    void Reflect(engine::Reflector& r) override;
    void AuthoringCommands(engine::AuthoringCommandList& commands) override;

private:
    engine::Routine ThrowGemsCo();

    engine::Ref<engine::Transform> _throwPoint;
    engine::Ref<engine::Animator> _animator;
    std::vector<engine::Ref<engine::Rigidbody>> _gems;
    const float _gemRotationSpeed = 15.0f;
};

}  // namespace Level
