/*
 * Maps the text messages Red, Green and Blue to one-second effects at the origin, played through
 * the live FXManager.
 */
#include "game/player/fx/ExampleFxManager.h"

#include "engine/di/ComponentRegistry.h"
#include "game/player/fx/FXManager.h"

ENGINE_REGISTER_COMPONENT(Helpers::FxManager::Example::ExampleFxManager)

namespace Helpers::FxManager::Example {

void ExampleFxManager::PlayFX(FxEnum name) {
    // Instance() has already logged an error when it returns null, so the request is simply
    // dropped.
    if (FXManager* manager = FXManager::Instance()) manager->SpawnFX(name, {0, 0, 0}, 1.0f);
}

bool ExampleFxManager::HandleMessage(std::string_view message) {
    if (message == "Red")
        Red();
    else if (message == "Green")
        Green();
    else if (message == "Blue")
        Blue();
    else
        return false;
    return true;
}

}  // namespace Helpers::FxManager::Example
