#pragma once

#include "game/flow/states/IExitableState.h"

namespace Infrastructure::States {

// Entering is generic over the state type, so the machine's interface is the pair of member
// templates Enter<TState>() and Enter<TState, TPayload>(payLoad) of GameStateMachine.
class IGameStateMachine {
public:
    virtual ~IGameStateMachine() = default;
};

}  // namespace Infrastructure::States
