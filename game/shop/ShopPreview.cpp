/*
 * Start prepares the scene in a fixed order: it puts away the covering objects, makes sure there
 * is progress, then sets the shop up from it. Constructor has to supply the progress holder before
 * that, or Start stops after the first step with an error line.
 */
#include "game/shop/ShopPreview.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/SaveLoad.h"
#include "game/shop/Shop.h"

ENGINE_REGISTER_COMPONENT(ShopGame::ShopPreview)

namespace ShopGame {

void ShopPreview::Reflect(engine::Reflector& r) {
    r.Field("_shop", _shop);
}

void ShopPreview::Constructor(Infrastructure::Services::PersistentProgress* progress,
                              Data::SaveLoad* saveLoad) {
    _progress = progress;
    _saveLoad = saveLoad;
}

void ShopPreview::Start() {
    for (const std::string& path : _putAway)
        if (engine::GameObject* object = engine().Find(path)) object->SetActive(false);
    if (!_progress) {
        engine::Debug::LogError("ShopPreview: no progress holder is bound");
        return;
    }
    // Progress already in the holder is kept, since loading again would replace what the running
    // game has changed.
    if (!_progress->Progress()) {
        std::unique_ptr<Data::PlayerProgress> loaded =
            _saveLoad ? _saveLoad->LoadProgress() : nullptr;
        // A missing loader and a load that returns nothing both end here, in new progress made
        // with "Level 1".
        _progress->SetProgress(loaded ? std::move(loaded)
                                      : std::make_unique<Data::PlayerProgress>("Level 1"));
    }
    const Data::GameData& data = _progress->Progress()->GameData;
    if (auto* shop = _shop.Get()) shop->Init(data.Skin.CurrentItem, data.Hat.CurrentItem);
}

}  // namespace ShopGame
