/*
 * Loads the start scene, then moves the machine on to LoadProgressState from the loader's callback
 * rather than straight after the call.
 */
#include "game/flow/states/BootstrapState.h"

#include "engine/core/Debug.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/states/GameStateMachine.h"
#include "game/flow/states/LoadProgressState.h"

namespace Infrastructure::States {

BootstrapState::BootstrapState(GameStateMachine* stateMachine, SceneLoader* sceneLoader)
    : _stateMachine(stateMachine), _sceneLoader(sceneLoader) {}

void BootstrapState::Enter() {
    engine::Debug::Log("State: BootstrapState");
    // The callback captures this, so the state must outlive the load.
    _sceneLoader->Load(_sceneLoader->InitialScene(), [this] { EnterLoadLevel(); });
}

void BootstrapState::EnterLoadLevel() { _stateMachine->Enter<LoadProgressState>(); }

}  // namespace Infrastructure::States
