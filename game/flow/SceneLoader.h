#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/flow/IRoutineRunner.h"
#include "game/flow/static_data/GameStaticData.h"

namespace engine {
class Engine;
}
class Hud;

namespace Infrastructure {

// Loads scenes by name behind the HUD's loading screen, reloads the active scene for a
// retry, and answers which level follows the active one.
class SceneLoader {
public:
    SceneLoader(IRoutineRunner* routineRunner,
                std::shared_ptr<StaticData::GameStaticData> gameStaticData, ::Hud* hud,
                engine::Engine* engine);

    const StaticData::GameStaticData& GameStaticData() const { return *_gameStaticData; }

    // Loads a scene; any scene but the start scene is taken as a level (see LoadLevel).
    void Load(const std::string& name, std::function<void()> onLoaded);
    // Loads a level, never the start scene. A level that is missing or damaged (or the start scene)
    // is said in the log and on the loading screen, and the next loadable level of the list stands
    // in; `onChosen` hears each level tried, before it loads, so the last one heard is the one that
    // plays. With none loadable the run ends with status 1 after one error line.
    void LoadLevel(const std::string& name, std::function<void()> onLoaded,
                   std::function<void(const std::string&)> onChosen);
    void RestartScene(std::function<void()> onLoaded);
    std::string GetNextLevel() const;
    std::string GetCurrentScene() const;
    std::string InitialScene() const { return _gameStaticData->InitScene; }

    // The loading bar's value for a load's progress: the platform reports 0.9 once the
    // scene's data is read and only activation remains.
    static float BarValue(float loadProgress);
    static std::string LoadingText(float barValue);
    // The loading screen's line about a level that could not be loaded.
    static std::string FailedLoadText(const std::string& level);

private:
    engine::Routine LoadScene(std::string nextScene, std::function<void()> onLoaded,
                              std::function<void(const std::string&)> onChosen);
    engine::Routine RestartSceneCo(std::function<void()> onLoaded);
    void ShowProgress(float progress, const std::string& notice);
    // The level to try after `failed`, or empty when every level has been tried.
    std::string NextCandidate(const std::string& failed,
                              const std::vector<std::string>& tried) const;

    IRoutineRunner* const _routineRunner;
    const std::shared_ptr<StaticData::GameStaticData> _gameStaticData;
    ::Hud* const _hud;
    engine::Engine* const _engine;
};

}  // namespace Infrastructure
