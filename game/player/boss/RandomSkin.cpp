/*
 * On Awake, draws a random skin from the injected catalogue and puts its material on `_renderer`.
 */
#include "game/player/boss/RandomSkin.h"

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/shop/PlayerStaticData.h"

ENGINE_REGISTER_COMPONENT(Boss::RandomSkin)

namespace Boss {

void RandomSkin::Reflect(engine::Reflector& r) {
    r.Field("_renderer", _renderer);
}

void RandomSkin::Constructor(StaticData::PlayerStaticData* playerData) {
    _playerData = playerData;
}

void RandomSkin::Awake() {
    engine::MeshRenderer* renderer = _renderer.Get();
    // Constructor has to run before Awake, or the catalogue is still null here. When both are
    // missing, the warning names only the renderer.
    if (!renderer || !_playerData) {
        engine::Debug::LogWarning("RandomSkin on {}: {}; the boss keeps its own look",
                                  transform().Path(),
                                  renderer ? "no PlayerStaticData was injected"
                                           : "field _renderer names no MeshRenderer");
        return;
    }
    // The draw uses the engine's random source; when no skin comes back, the renderer keeps its
    // material.
    if (const StaticData::Skin* skin = _playerData->GetRandomSkin(engine().random()))
        renderer->SetMaterial(skin->Material());
}

}  // namespace Boss
