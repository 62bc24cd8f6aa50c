/*
 * Hands the lose screen's two button references to a Reflector by name; press handling is left to
 * callers.
 */
#include "game/ui/lose/LoseScreen.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(LoseScreenGame::LoseScreen)

namespace LoseScreenGame {

void LoseScreen::Reflect(engine::Reflector& r) {
    r.Field("_retryButton", _retryButton);
    r.Field("_nextLevelButton", _nextLevelButton);
}

}  // namespace LoseScreenGame
