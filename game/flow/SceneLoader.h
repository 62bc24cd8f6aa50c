#pragma once

#include <functional>
#include <memory>
#include <string>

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
    SceneLoader(IRoutineRunner* routineRunner, std::shared_ptr<StaticData::GameStaticData> gameStaticData,
                ::Hud* hud, engine::Engine* engine);

    const StaticData::GameStaticData& GameStaticData() const { return *_gameStaticData; }

    void Load(const std::string& name, std::function<void()> onLoaded);
    void RestartScene(std::function<void()> onLoaded);
    std::string GetNextLevel() const;
    std::string GetCurrentScene() const;
    std::string InitialScene() const { return _gameStaticData->InitScene; }

    // The loading bar's value for a load's progress: the platform reports 0.9 once the
    // scene's data is read and only activation remains.
    static float BarValue(float loadProgress);
    static std::string LoadingText(float barValue);

private:
    engine::Routine LoadScene(std::string nextScene, std::function<void()> onLoaded);
    engine::Routine RestartSceneCo(std::function<void()> onLoaded);
    void ShowProgress(float progress);

    IRoutineRunner* const _routineRunner;
    const std::shared_ptr<StaticData::GameStaticData> _gameStaticData;
    ::Hud* const _hud;
    engine::Engine* const _engine;
};

}  // namespace Infrastructure
