#include "game/GameSetup.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"

namespace Game {

void StartGame(engine::Engine& engine, const std::string& firstScene) {
    engine.scenes().SetProjectContext(ProjectContextTemplate);
    engine.scenes().LoadFirstScene(firstScene);
}

}  // namespace Game
