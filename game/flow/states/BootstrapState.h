#pragma once

#include "game/flow/states/IExitableState.h"

namespace Infrastructure {
class SceneLoader;
}

namespace Infrastructure::States {

class GameStateMachine;

// Makes sure the start scene is the active one, then moves on to reading the progress.
class BootstrapState : public IState {
public:
    BootstrapState(GameStateMachine* stateMachine, SceneLoader* sceneLoader);
    void Enter() override;
    void Exit() override {}

private:
    void EnterLoadLevel();

    GameStateMachine* const _stateMachine;
    SceneLoader* const _sceneLoader;
};

}  // namespace Infrastructure::States
