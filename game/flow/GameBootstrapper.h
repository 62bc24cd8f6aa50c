#pragma once

#include "engine/core/Component.h"

namespace Infrastructure {

namespace States {
class GameStateMachine;
}

// Placed in the start scene: enters the first state of the game when it is created.
class GameBootstrapper : public engine::Component {
public:
    void Construct(States::GameStateMachine* stateMachine) { _gameStateMachine = stateMachine; }
    void Awake() override;

private:
    States::GameStateMachine* _gameStateMachine = nullptr;
};

}  // namespace Infrastructure
