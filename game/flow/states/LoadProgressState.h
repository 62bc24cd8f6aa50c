#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/flow/states/IExitableState.h"

namespace Data {
class SaveLoad;
class PlayerProgress;
}  // namespace Data
namespace Infrastructure {
class SceneLoader;
namespace Services {
class PersistentProgress;
}
}  // namespace Infrastructure

namespace Infrastructure::States {

class GameStateMachine;

// Reads the saved progress, or starts a new one at the first level, then loads its level.
class LoadProgressState : public IState {
public:
    LoadProgressState(GameStateMachine* gameStateMachine,
                      Services::PersistentProgress* persistentProgress, Data::SaveLoad* saveLoad,
                      SceneLoader* sceneLoader = nullptr);
    void Enter() override;
    void Exit() override {}

    // A level to play first instead of the saved one, once (a tester's or a test run's
    // choice); the saved progress is left as it is until the game itself saves. The progress
    // in play is moved to that level within the saved cycle of the list, so that the level
    // bar, the reports and the next level follow the level that is played.
    static void PlayFirst(std::string level) { _firstLevel = std::move(level); }

private:
    void LoadProgressOrInitNew();
    std::unique_ptr<Data::PlayerProgress> NewProgress();
    void PlaceProgressAt(const std::string& level);

    GameStateMachine* const _gameStateMachine;
    Services::PersistentProgress* const _persistentProgress;
    Data::SaveLoad* const _saveLoad;
    SceneLoader* const _sceneLoader;
    static inline std::optional<std::string> _firstLevel;
};

}  // namespace Infrastructure::States
