/*
 * Runs scene changes as routines on a runner that outlives the scenes, so a load continues while
 * its caller's scene is replaced. Load and LoadLevel share one routine, which goes through
 * candidates until one becomes the active scene and draws its progress on the HUD's loading
 * screen. RestartScene uses a simpler routine with no loading screen and no substitute level. The
 * level list and the start scene's name come from the shared static data.
 */
#include "game/flow/SceneLoader.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/core/Format.h"
#include "engine/runtime/SceneManager.h"
#include "game/ui/hud/Hud.h"
#include "game/ui/hud/LoadingScreen.h"

namespace Infrastructure {

namespace {
// How long the loading screen keeps saying that a level could not be loaded.
constexpr float NoticeSeconds = 2.5f;
}  // namespace

// The raw pointers are borrowed and must outlive every routine started here. Only the HUD may be
// null; the others are used without a check.
SceneLoader::SceneLoader(IRoutineRunner* routineRunner,
                         std::shared_ptr<StaticData::GameStaticData> gameStaticData, ::Hud* hud,
                         engine::Engine* engine)
    : _routineRunner(routineRunner),
      _gameStaticData(std::move(gameStaticData)),
      _hud(hud),
      _engine(engine) {}

// Passing no onChosen is what tells this from LoadLevel: the start scene is then an allowed
// target.
void SceneLoader::Load(const std::string& name, std::function<void()> onLoaded) {
    _routineRunner->StartRoutine(LoadScene(name, std::move(onLoaded), nullptr));
}

void SceneLoader::LoadLevel(const std::string& name, std::function<void()> onLoaded,
                            std::function<void(const std::string&)> onChosen) {
    _routineRunner->StartRoutine(LoadScene(name, std::move(onLoaded), std::move(onChosen)));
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
    // Stays the answer when the active scene is not in the list. With A, B, C an active B gives C
    // and an active C wraps to A; with A, B, A, C an active A gives C.
    std::string result = levels[0];
    // The scan does not stop at a match: with duplicate entries the last match decides.
    for (std::size_t i = 0; i < n; ++i)
        if (levels[i] == current) result = i < n - 1 ? levels[i + 1] : levels[0];
    return result;
}

std::string SceneLoader::NextCandidate(const std::string& failed,
                                       const std::vector<std::string>& tried) const {
    const auto& levels = _gameStaticData->Levels;
    if (levels.empty()) return {};
    // After the level that failed, in list order and round; from the top for a name that is
    // not in the list (a level removed in an update).
    const auto at = std::find(levels.begin(), levels.end(), failed);
    // With three levels and the last one failed, start is 3, and the modulo below turns it into
    // index 0.
    const std::size_t start =
        at == levels.end() ? 0 : static_cast<std::size_t>(at - levels.begin()) + 1;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const std::string& level = levels[(start + k) % levels.size()];
        // The start scene may stand in the list but is never offered as a substitute.
        if (level == _gameStaticData->InitScene) continue;
        if (std::find(tried.begin(), tried.end(), level) == tried.end()) return level;
    }
    return {};
}

float SceneLoader::BarValue(float loadProgress) {
    // A progress of 0.45 gives a half-full bar and 0.9 a full one; anything above that is held at
    // 1.
    return std::clamp(loadProgress / 0.9f, 0.0f, 1.0f);
}

std::string SceneLoader::LoadingText(float barValue) {
    return "Loading " + engine::FormatWhole(barValue * 100.0f) + "%";
}

std::string SceneLoader::FailedLoadText(const std::string& level) {
    return level + " could not be loaded";
}

void SceneLoader::ShowProgress(float progress, const std::string& notice) {
    // Without a HUD or a screen the load simply goes on unseen.
    LoadingScreen* screen = _hud ? _hud->LoadingScreen() : nullptr;
    if (!screen) return;
    const std::string text = LoadingText(progress);
    screen->SetProgress(progress, notice.empty() ? text : notice + "\n" + text);
}

engine::Routine SceneLoader::LoadScene(std::string nextScene, std::function<void()> onLoaded,
                                       std::function<void(const std::string&)> onChosen) {
    // Anything but the start scene is a level, which others of the list can stand in for.
    const bool level = onChosen || nextScene != _gameStaticData->InitScene;
    // Asking for the start scene as a level must not take the shortcut below, even when it is
    // active: the loop has to refuse it and find a real level.
    const bool startSceneAsLevel = onChosen && nextScene == _gameStaticData->InitScene;
    // A scene that is already active is not loaded again, but both callbacks still run, onChosen
    // first.
    if (GetCurrentScene() == nextScene && !startSceneAsLevel) {
        if (onChosen) onChosen(nextScene);
        if (onLoaded) onLoaded();
        co_return;
    }
    engine::SceneManager& scenes = _engine->scenes();
    LoadingScreen* screen = _hud ? _hud->LoadingScreen() : nullptr;
    if (screen) screen->gameObject().SetActive(true);

    std::vector<std::string> tried;
    std::vector<std::string> files;
    std::string notice;
    std::string candidate = nextScene;
    while (true) {
        // Each round adds its candidate here and NextCandidate skips what is listed, so the loop
        // ends after at most one try per distinct name.
        tried.push_back(candidate);
        std::string problem;
        // Can only hold in the first round and with onChosen set, since substitutes never name the
        // start scene.
        if (level && candidate == _gameStaticData->InitScene) {
            problem = "is the start scene, not a level";
        } else if (!scenes.SceneExists(candidate)) {
            problem = "does not exist";
        } else {
            // Names refused by the two checks above are not announced.
            if (onChosen) onChosen(candidate);
            engine::AsyncOperationPtr operation = scenes.LoadSceneAsync(candidate);
            while (!operation->isDone()) {
                ShowProgress(BarValue(operation->progress()), notice);
                co_await engine::NextFrame{};
            }
            // A finished operation is not proof of success; the candidate counts as loaded only
            // once it is the active scene.
            if (GetCurrentScene() == candidate) {
                _engine->SetTargetFrameRate(60);
                if (!notice.empty() && _hud && _hud->LoadingScreen()) {
                    // A load takes a frame or two: without a pause nobody could read why
                    // another level than the saved one comes up.
                    if (LoadingScreen* shown = _hud->LoadingScreen())
                        shown->SetProgress(1.0f, notice);
                    co_await engine::SecondsRealtime{NoticeSeconds};
                }
                // Asked for again, because frames have passed since the pointer was first taken.
                screen = _hud ? _hud->LoadingScreen() : nullptr;
                if (screen) screen->gameObject().SetActive(false);
                if (onLoaded) onLoaded();
                co_return;
            }
            problem = "could not be loaded (see the error above)";
        }
        // A well-formed name is listed by its file; any other is quoted and cut to 60 characters,
        // which keeps a damaged name from flooding the log.
        files.push_back(engine::SceneManager::IsSceneName(candidate)
                            ? scenes.SceneFile(candidate).string()
                            : "\"" + candidate.substr(0, 60) + "\"");
        // Only a level has others to stand in for it; the start scene has none.
        const std::string next = level ? NextCandidate(candidate, tried) : std::string();
        // Reached when the start scene itself fails or no untried level is left. The loading
        // screen stays up with the failure text, and onLoaded is not called.
        if (next.empty()) {
            std::string list;
            for (const auto& file : files) list += (list.empty() ? "" : ", ") + file;
            engine::Debug::LogError("No {} can be loaded ({}); the game cannot go on",
                                    level ? "level" : "scene", list);
            if (screen) ShowProgress(0.0f, FailedLoadText(candidate));
            _engine->RequestQuit(1);
            co_return;
        }
        if (problem == "does not exist") {
            engine::Debug::LogError("There is no scene \"{}\"; loading \"{}\" instead",
                                    candidate.substr(0, 60), next);
        } else {
            engine::Debug::LogError("Scene \"{}\" {}; loading \"{}\" instead",
                                    candidate.substr(0, 60), problem, next);
        }
        // Carried into the next round, where it stands above the percentage during the load and
        // then stays alone for NoticeSeconds.
        notice = FailedLoadText(candidate.substr(0, 60));
        candidate = next;
    }
}

// Loads the scene that is already active, which LoadScene would treat as nothing to do.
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
