/*
 * Switches its own game object on or off by exact, case-sensitive message, and returns false for
 * any other text to report it as unhandled.
 */
#include "game/shop/ShopPage.h"

#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ShopGame::ShopPage)

namespace ShopGame {

bool ShopPage::HandleMessage(std::string_view message) {
    if (message == "Show") {
        gameObject().SetActive(true);
        return true;
    }
    if (message == "Hide") {
        gameObject().SetActive(false);
        return true;
    }
    return false;
}

}  // namespace ShopGame
