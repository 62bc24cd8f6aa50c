#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/player/TypeCharacter.h"

namespace Level {

// The finish line. Its static event tells the whole level that a character crossed it.
class Finish : public engine::Component {
public:
    static inline engine::Event<Player::TypeCharacter> FinishHasBeenCrossed;

    static void FinishHasBeenCrossedInvoke(Player::TypeCharacter typeCharacter) {
        if (FinishHasBeenCrossed.HasSubscribers()) FinishHasBeenCrossed.Invoke(typeCharacter);
    }
};

}  // namespace Level
