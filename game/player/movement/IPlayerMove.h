#pragma once

#include "engine/core/Event.h"

namespace Player {

// A character's running as the obstacles reach it.
class IPlayerMove {
public:
    virtual ~IPlayerMove() = default;

    virtual void ChangeSpeed(float value) = 0;
    virtual float GetDefaultSpeed() const = 0;
    virtual void Stop() = 0;
    virtual void MoveForward() = 0;
    virtual void StopBalance() = 0;
    // Raised when the character stops to balance; subscribe and unsubscribe through it.
    virtual engine::Event<>& CharacterBalances() = 0;
};

}  // namespace Player
