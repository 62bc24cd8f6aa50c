#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

class Hud;

namespace Boosters {

// A pick-up that makes whichever character takes it invulnerable for `_timeBoost` seconds;
// the HUD tells the player with its tutorial label. Taken once, then gone.
class InvincibilityBooster : public engine::Component {
public:
    void Constructor(::Hud* hud);

    float TimeBoost() const { return _timeBoost; }

    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;

private:
    void HideBooster();

    float _timeBoost = 50.0f;
    engine::Ref<::Hud> _hud;
};

}  // namespace Boosters
