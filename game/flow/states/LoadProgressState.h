#pragma once

#include <memory>

#include "game/flow/states/IExitableState.h"

namespace Data {
class SaveLoad;
class PlayerProgress;
}  // namespace Data
namespace Infrastructure::Services {
class PersistentProgress;
}

namespace Infrastructure::States {

class GameStateMachine;

// Reads the saved progress, or starts a new one at the first level, then loads its level.
class LoadProgressState : public IState {
public:
    LoadProgressState(GameStateMachine* gameStateMachine,
                      Services::PersistentProgress* persistentProgress, Data::SaveLoad* saveLoad);
    void Enter() override;
    void Exit() override {}

private:
    void LoadProgressOrInitNew();
    std::unique_ptr<Data::PlayerProgress> NewProgress();

    GameStateMachine* const _gameStateMachine;
    Services::PersistentProgress* const _persistentProgress;
    Data::SaveLoad* const _saveLoad;
};

}  // namespace Infrastructure::States
