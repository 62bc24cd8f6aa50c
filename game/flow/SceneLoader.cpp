#include "game/flow/SceneLoader.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/core/Format.h"
#include "engine/runtime/SceneManager.h"
#include "game/ui/hud/Hud.h"
#include "game/ui/hud/LoadingScreen.h"

namespace Infrastructure {

SceneLoader::SceneLoader(IRoutineRunner* routineRunner,
                         std::shared_ptr<StaticData::GameStaticData> gameStaticData, ::Hud* hud,
                         engine::Engine* engine)
    : _routineRunner(routineRunner),
      _gameStaticData(std::move(gameStaticData)),
      _hud(hud),
      _engine(engine) {}

void SceneLoader::Load(const std::string& name, std::function<void()> onLoaded) {
    _routineRunner->StartRoutine(LoadScene(name, std::move(onLoaded)));
}

void SceneLoader::RestartScene(std::function<void()> onLoaded) {
    _routineRunner->StartRoutine(RestartSceneCo(std::move(onLoaded)));
}

std::string SceneLoader::GetCurrentScene() const {
    return _engine->scenes().GetActiveSceneName();
}

std::string SceneLoader::GetNextLevel() const {
    const auto& levels = _gameStaticData->Levels;
    if (levels.empty()) {
        engine::Debug::LogError("The level list is empty; the active scene is played again");
        return GetCurrentScene();
    }
    const std::string current = GetCurrentScene();
    const std::size_t n = levels.size();
    std::string result = levels[0];
    // The scan does not stop at a match: with duplicate entries the last match decides.
    for (std::size_t i = 0; i < n; ++i)
        if (levels[i] == current) result = i < n - 1 ? levels[i + 1] : levels[0];
    return result;
}

float SceneLoader::BarValue(float loadProgress) {
    return std::clamp(loadProgress / 0.9f, 0.0f, 1.0f);
}

std::string SceneLoader::LoadingText(float barValue) {
    return "Loading " + engine::FormatWhole(barValue * 100.0f) + "%";
}

void SceneLoader::ShowProgress(float progress) {
    LoadingScreen* screen = _hud ? _hud->LoadingScreen() : nullptr;
    if (!screen) return;
    screen->SetProgress(progress, LoadingText(progress));
}

engine::Routine SceneLoader::LoadScene(std::string nextScene, std::function<void()> onLoaded) {
    if (GetCurrentScene() == nextScene) {
        if (onLoaded) onLoaded();
        co_return;
    }
    if (!_engine->scenes().SceneExists(nextScene) && !_gameStaticData->Levels.empty()) {
        // A stale level name (a level removed in an update) must not strand the player.
        engine::Debug::LogError("There is no scene \"{}\"; loading \"{}\" instead", nextScene,
                                _gameStaticData->Levels[0]);
        nextScene = _gameStaticData->Levels[0];
    }
    engine::AsyncOperationPtr operation = _engine->scenes().LoadSceneAsync(nextScene);
    LoadingScreen* screen = _hud ? _hud->LoadingScreen() : nullptr;
    if (screen) screen->gameObject().SetActive(true);
    while (true) {
        if (operation->isDone()) {
            _engine->SetTargetFrameRate(60);
            screen = _hud ? _hud->LoadingScreen() : nullptr;
            if (screen) screen->gameObject().SetActive(false);
            if (onLoaded) onLoaded();
            co_return;
        }
        ShowProgress(BarValue(operation->progress()));
        co_await engine::NextFrame{};
    }
}

engine::Routine SceneLoader::RestartSceneCo(std::function<void()> onLoaded) {
    engine::AsyncOperationPtr operation = _engine->scenes().LoadSceneAsync(GetCurrentScene());
    while (true) {
        if (operation->isDone()) {
            _engine->SetTargetFrameRate(60);
            if (onLoaded) onLoaded();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace Infrastructure
