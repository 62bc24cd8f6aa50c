/*
 * Enters the first game state through the injected state machine and keeps this object alive
 * across scene loads; Construct must run before Awake, or nothing is entered and an error is
 * logged.
 */
#include "game/flow/GameBootstrapper.h"

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/di/ComponentRegistry.h"
#include "game/flow/states/BootstrapState.h"
#include "game/flow/states/GameStateMachine.h"

ENGINE_REGISTER_COMPONENT(Infrastructure::GameBootstrapper)

namespace Infrastructure {

void GameBootstrapper::Awake() {
    if (!_gameStateMachine) {
        engine::Debug::LogError("GameBootstrapper: no game state machine was injected");
        return;
    }
    _gameStateMachine->Enter<States::BootstrapState>();
    engine().DontDestroyOnLoad(gameObject());
}

}  // namespace Infrastructure
