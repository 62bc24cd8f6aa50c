#include "game/flow/states/LoadProgressState.h"

#include "engine/core/Debug.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/SaveLoad.h"
#include "game/flow/states/GameStateMachine.h"
#include "game/flow/states/LoadSceneState.h"

namespace Infrastructure::States {

LoadProgressState::LoadProgressState(GameStateMachine* gameStateMachine,
                                     Services::PersistentProgress* persistentProgress,
                                     Data::SaveLoad* saveLoad)
    : _gameStateMachine(gameStateMachine),
      _persistentProgress(persistentProgress),
      _saveLoad(saveLoad) {}

void LoadProgressState::Enter() {
    engine::Debug::Log("State: LoadProgressState");
    LoadProgressOrInitNew();
    std::string level = _persistentProgress->Progress()->GameData.Level;
    if (_firstLevel) {
        level = std::move(*_firstLevel);
        _firstLevel.reset();
    }
    _gameStateMachine->Enter<LoadSceneState, std::string>(level);
}

void LoadProgressState::LoadProgressOrInitNew() {
    auto loaded = _saveLoad->LoadProgress();
    _persistentProgress->SetProgress(loaded ? std::move(loaded) : NewProgress());
}

std::unique_ptr<Data::PlayerProgress> LoadProgressState::NewProgress() {
    return std::make_unique<Data::PlayerProgress>("Level 1");
}

}  // namespace Infrastructure::States
