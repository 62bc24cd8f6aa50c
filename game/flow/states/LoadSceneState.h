#pragma once

#include <optional>
#include <string>

#include "game/flow/states/IExitableState.h"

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

class GameStateMachine;

// Loads a level scene (or reloads the active one for a retry) and prepares the HUD;
// leaving the state saves the progress.
class LoadSceneState : public IPayLoadedState<std::string> {
public:
    LoadSceneState(GameStateMachine* gameStateMachine, SceneLoader* sceneLoader,
                   Data::SaveLoad* saveLoad, Services::PersistentProgress* persistentProgress,
                   ::Hud* hud, StaticData::PlayerStaticData* playerStaticData);
    void Enter(std::string sceneName) override;
    void Exit() override;

    // The scene of the last entry: the level that was loaded, once one stood in for it.
    const std::optional<std::string>& SceneName() const { return _sceneName; }

private:
    void LoadScene(const std::string& sceneName);
    void InitLevel();

    GameStateMachine* const _gameStateMachine;
    SceneLoader* const _sceneLoader;
    Data::SaveLoad* const _saveLoad;
    Services::PersistentProgress* const _persistentProgress;
    ::Hud* const _hud;
    StaticData::PlayerStaticData* const
        _playerStaticData;  // held for the level's use, not read here
    std::optional<std::string> _sceneName;
};

}  // namespace Infrastructure::States
