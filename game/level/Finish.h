#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "game/player/TypeCharacter.h"

namespace Level {

class Chest;

// The finish line. Its static event tells the whole level that a character crossed it: the
// crossing character's size control goes back to its default, the confetti lights, the
// chest opens and the line switches itself off, so it fires once a level.
class Finish : public engine::Component {
public:
    static inline engine::Event<Player::TypeCharacter> FinishHasBeenCrossed;

    static void FinishHasBeenCrossedInvoke(Player::TypeCharacter typeCharacter) {
        if (FinishHasBeenCrossed.HasSubscribers()) FinishHasBeenCrossed.Invoke(typeCharacter);
    }

    engine::Collider* Line() const { return _collider.Get(); }
    engine::GameObject* Confetti() const { return _vfxConfetti.Get(); }
    Level::Chest* FinishChest() const { return _chest.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;

private:
    void DisableCollider(Player::TypeCharacter typeCharacter);
    engine::Routine DisableLineCo();

    engine::Ref<engine::GameObject> _vfxConfetti;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<Level::Chest> _chest;
    bool _closed = false;
};

}  // namespace Level
