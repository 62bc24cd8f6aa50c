/*
 * Switches the game between its states by type. Both forms of Enter go through ChangeState, which
 * exits the active state, looks up the next one and records it; only then does the new state's own
 * Enter run, with or without a payload.
 */
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/core/TypeName.h"
#include "engine/di/Container.h"
#include "game/flow/states/IGameStateMachine.h"

namespace Data {
class SaveLoad;
}
namespace Infrastructure {
class SceneLoader;
namespace Services {
class PersistentProgress;
}
}  // namespace Infrastructure
namespace StaticData {
class PlayerStaticData;
}
class Hud;

namespace Infrastructure::States {

// The game's spine: start-up runs BootstrapState, LoadProgressState and LoadSceneState;
// every later level change is a fresh entry into LoadSceneState.
class GameStateMachine : public IGameStateMachine {
public:
    using Inject = engine::di::Inject<SceneLoader, Services::PersistentProgress, Data::SaveLoad,
                                      ::Hud, StaticData::PlayerStaticData>;
    GameStateMachine(SceneLoader* sceneLoader, Services::PersistentProgress* persistentProgress,
                     Data::SaveLoad* saveLoad, ::Hud* hud, StaticData::PlayerStaticData* playerStaticData);
    ~GameStateMachine() override;

    template <class TState>
    void Enter() {
        // A state may switch again from inside its own Enter, as LoadProgressState does; that
        // nested call exits it before its Enter has returned.
        TState* state = ChangeState<TState>();
        if (state) state->Enter();
    }

    template <class TState, class TPayload>
    void Enter(TPayload payLoad) {
        TState* state = ChangeState<TState>();
        if (state) state->Enter(std::move(payLoad));
    }

    IExitableState* ActiveState() const { return _activeState; }

private:
    template <class TState>
    TState* ChangeState() {
        // Exit comes before the lookup and also runs when a state is entered again, so a retry
        // through LoadSceneState saves the progress first.
        if (_activeState) _activeState->Exit();
        TState* state = GetState<TState>();
        // After a failed lookup this is null, so the following change has nothing to exit.
        _activeState = state;
        return state;
    }

    template <class TState>
    TState* GetState() {
        auto it = _states.find(typeid(TState));
        if (it == _states.end()) {
            engine::Debug::LogError("The state machine has no state {}", engine::TypeName<TState>());
            return nullptr;
        }
        return static_cast<TState*>(it->second.get());
    }

    const std::unordered_map<std::type_index, std::unique_ptr<IExitableState>> _states;
    IExitableState* _activeState = nullptr;
};

}  // namespace Infrastructure::States
