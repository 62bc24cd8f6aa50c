#include "game/flow/states/LoadSceneState.h"

#include "engine/core/Debug.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/SaveLoad.h"
#include "game/ui/hud/Hud.h"

namespace Infrastructure::States {

LoadSceneState::LoadSceneState(GameStateMachine* gameStateMachine, SceneLoader* sceneLoader,
                               Data::SaveLoad* saveLoad,
                               Services::PersistentProgress* persistentProgress, ::Hud* hud,
                               StaticData::PlayerStaticData* playerStaticData)
    : _gameStateMachine(gameStateMachine),
      _sceneLoader(sceneLoader),
      _saveLoad(saveLoad),
      _persistentProgress(persistentProgress),
      _hud(hud),
      _playerStaticData(playerStaticData) {}

void LoadSceneState::Enter(std::string sceneName) {
    engine::Debug::Log("State: LoadSceneState \"{}\"", sceneName);
    LoadScene(sceneName);
    InitLevel();
}

void LoadSceneState::LoadScene(const std::string& sceneName) {
    if (_sceneName && *_sceneName == sceneName) {
        _sceneLoader->RestartScene(nullptr);
        return;
    }
    _sceneName = sceneName;
    // A level that stands in for a missing or damaged one becomes the level of the state and
    // of the progress before it starts: a retry then reloads it, the next level follows it,
    // and the level reports name the level that is played.
    _sceneLoader->LoadLevel(sceneName, nullptr, [this](const std::string& chosen) {
        _sceneName = chosen;
        if (Data::PlayerProgress* progress =
                _persistentProgress ? _persistentProgress->Progress() : nullptr)
            progress->GameData.Level = chosen;
    });
}

void LoadSceneState::InitLevel() {
    if (_hud) _hud->Initial(_persistentProgress);
}

void LoadSceneState::Exit() {
    _saveLoad->SaveProgress();
}

}  // namespace Infrastructure::States
