#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/player/contacts/TriggerObserver.h"

namespace Obstacles::Water {

// A stretch of water where the road is missing. It only names its volume: whatever falls in
// drops below the fall line and is reported by the character's own fall watch.
class Water : public engine::Component {
public:
    Player::TriggerObserver* Volume() const { return _triggerObserver.Get(); }

    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<Player::TriggerObserver> _triggerObserver;
};

}  // namespace Obstacles::Water
