#include "game/GameSetup.h"

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"

namespace Game {

void StartGame(engine::Engine& engine, const std::string& firstScene) {
    engine::SceneManager& scenes = engine.scenes();
    scenes.SetProjectContext(ProjectContextTemplate);
    // Every start goes through the start scene (a level's runner sends the game there); a
    // run without it would show a level and never play it, so it ends at once with a reason.
    if (!scenes.CanLoad(StartScene)) {
        engine::Debug::LogError(
            "The start scene \"{}\" cannot be loaded from {}; the game cannot start", StartScene,
            scenes.SceneFile(StartScene).string());
        engine.RequestQuit(1);
        return;
    }
    scenes.LoadFirstScene(firstScene);
    if (scenes.GetActiveSceneName() != firstScene && firstScene != StartScene) {
        // A first level that does not load: the game starts the usual way instead.
        engine::Debug::LogError("Starting from \"{}\" instead", StartScene);
        scenes.LoadFirstScene(StartScene);
    }
}

}  // namespace Game
