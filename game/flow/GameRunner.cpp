#include "game/flow/GameRunner.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/di/ComponentRegistry.h"
#include "game/flow/GameBootstrapper.h"

ENGINE_REGISTER_COMPONENT(Infrastructure::GameRunner)

namespace Infrastructure {

void GameRunner::Start() {
    // A game that started in "Init" has its bootstrapper alive (it survives every load):
    // sending it back to "Init" then would only start it over.
    const bool startedThroughInit = engine().FindObjectOfType<GameBootstrapper>(true) != nullptr;
    if (engine().scenes().GetActiveSceneName() != "Init" && !_isLoaded && !startedThroughInit)
        engine().scenes().LoadScene("Init");
    _isLoaded = true;
}

}  // namespace Infrastructure
