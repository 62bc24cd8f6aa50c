/*
 * Builds the three game states and gives the machine ownership of them for its whole life. Each
 * state is stored under its own concrete type, the key by which the machine later finds it.
 */
#include "game/flow/states/GameStateMachine.h"

#include "game/flow/states/BootstrapState.h"
#include "game/flow/states/LoadProgressState.h"
#include "game/flow/states/LoadSceneState.h"

namespace Infrastructure::States {

namespace {
std::unordered_map<std::type_index, std::unique_ptr<IExitableState>> MakeStates(
    GameStateMachine* machine, SceneLoader* sceneLoader,
    Services::PersistentProgress* persistentProgress, Data::SaveLoad* saveLoad, ::Hud* hud,
    StaticData::PlayerStaticData* playerStaticData) {
    std::unordered_map<std::type_index, std::unique_ptr<IExitableState>> states;
    // Key and constructed type must agree: GetState casts by the key alone, with no runtime check.
    states[typeid(BootstrapState)] = std::make_unique<BootstrapState>(machine, sceneLoader);
    states[typeid(LoadProgressState)] =
        std::make_unique<LoadProgressState>(machine, persistentProgress, saveLoad, sceneLoader);
    states[typeid(LoadSceneState)] = std::make_unique<LoadSceneState>(
        machine, sceneLoader, saveLoad, persistentProgress, hud, playerStaticData);
    return states;
}
}  // namespace

// The states receive this while the machine is still under construction, so their constructors may
// store the pointer but not call through it.
GameStateMachine::GameStateMachine(SceneLoader* sceneLoader,
                                   Services::PersistentProgress* persistentProgress,
                                   Data::SaveLoad* saveLoad, ::Hud* hud,
                                   StaticData::PlayerStaticData* playerStaticData)
    : _states(MakeStates(this, sceneLoader, persistentProgress, saveLoad, hud, playerStaticData)) {}

GameStateMachine::~GameStateMachine() = default;

}  // namespace Infrastructure::States
