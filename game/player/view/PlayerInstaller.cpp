/*
 * Binds the PlayerScaler named in the scene data, and the CharacterView on the same object, in the
 * container. With no scaler named it logs the object's path and binds neither.
 */
#include "game/player/view/PlayerInstaller.h"

#include "engine/core/Debug.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/player/scaler/PlayerScaler.h"
#include "game/player/view/CharacterView.h"

ENGINE_REGISTER_COMPONENT(Player::PlayerInstaller)

namespace Player {

void PlayerInstaller::Reflect(engine::Reflector& r) {
    r.Field("_playerTemplate", _playerTemplate);
}

void PlayerInstaller::InstallBindings() {
    PlayerScaler* scaler = _playerTemplate.Get();
    if (!scaler) {
        engine::Debug::LogError(
            "PlayerInstaller on {}: field _playerTemplate names no "
            "PlayerScaler",
            gameObject().transform().Path());
        return;
    }
    container().BindInstance<PlayerScaler>(scaler);
    // The view is optional: a character without one still gets its scaler bound.
    if (auto* view = scaler->GetComponent<CharacterView>())
        container().BindInstance<CharacterView>(view);
}

}  // namespace Player
