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
    if (_sceneName && *_sceneName == sceneName)
        _sceneLoader->RestartScene(nullptr);
    else
        _sceneLoader->Load(sceneName, nullptr);
    _sceneName = sceneName;
}

void LoadSceneState::InitLevel() {
    if (_hud) _hud->Initial(_persistentProgress);
}

void LoadSceneState::Exit() { _saveLoad->SaveProgress(); }

}  // namespace Infrastructure::States
