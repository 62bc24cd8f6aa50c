#include "game/flow/states/LoadProgressState.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/SaveLoad.h"
#include "game/flow/states/GameStateMachine.h"
#include "game/flow/states/LoadSceneState.h"

namespace Infrastructure::States {

LoadProgressState::LoadProgressState(GameStateMachine* gameStateMachine,
                                     Services::PersistentProgress* persistentProgress,
                                     Data::SaveLoad* saveLoad, SceneLoader* sceneLoader)
    : _gameStateMachine(gameStateMachine),
      _persistentProgress(persistentProgress),
      _saveLoad(saveLoad),
      _sceneLoader(sceneLoader) {}

void LoadProgressState::Enter() {
    engine::Debug::Log("State: LoadProgressState");
    LoadProgressOrInitNew();
    std::string level = _persistentProgress->Progress()->GameData.Level;
    if (_firstLevel) {
        level = std::move(*_firstLevel);
        _firstLevel.reset();
        PlaceProgressAt(level);
    }
    _gameStateMachine->Enter<LoadSceneState, std::string>(level);
}

void LoadProgressState::LoadProgressOrInitNew() {
    auto loaded = _saveLoad->LoadProgress();
    _persistentProgress->SetProgress(loaded ? std::move(loaded) : NewProgress());
}

void LoadProgressState::PlaceProgressAt(const std::string& level) {
    Data::PlayerProgress* record = _persistentProgress->Progress();
    if (!record || !_sceneLoader || record->GameData.Level == level) return;
    const StaticData::GameStaticData& levels = _sceneLoader->GameStaticData();
    const int to = levels.GetLevelNumber(level);
    if (to == 0) return;  // not a level of the list (a gallery): nothing to follow
    // The same cycle as the saved level: "Level 8" after a saved 25th level ("Level 5") is
    // the 28th; a saved level that is no longer listed is taken as the cycle's first.
    const int from = levels.GetLevelNumber(record->GameData.Level);
    const int number = record->GameData.LevelNumber - std::max(from, 1) + to;
    record->GameData.LevelNumber = std::max(number, to);
    record->GameData.Level = level;
}

std::unique_ptr<Data::PlayerProgress> LoadProgressState::NewProgress() {
    return std::make_unique<Data::PlayerProgress>("Level 1");
}

}  // namespace Infrastructure::States
