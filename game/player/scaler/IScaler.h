#pragma once

#include "game/player/TypeCharacter.h"

namespace Player {

// A character's size and status as the obstacles see them.
class IScaler {
public:
    virtual ~IScaler() = default;
    // The uniform local scale (its x axis).
    virtual float GetScale() const = 0;
    virtual PlayerStatus Status() const = 0;
};

}  // namespace Player
