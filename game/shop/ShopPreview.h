#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Infrastructure::Services {
class PersistentProgress;
}
namespace Data {
class SaveLoad;
}
class Hud;

namespace ShopGame {

class Shop;

// Runs a shop screen in a scene of its own (for looking at it and for whole-run tests): it
// reads the stored progress, or starts a new one, when no level has done so, then sets the
// shop up from it as a level scene does. The game's own HUD, made for every scene, is put
// away: its screens (its own shop among them) would cover this one.
class ShopPreview : public engine::Component {
public:
    void Constructor(Infrastructure::Services::PersistentProgress* progress,
                     Data::SaveLoad* saveLoad, ::Hud* hud);

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<ShopGame::Shop> _shop;
    Infrastructure::Services::PersistentProgress* _progress = nullptr;
    Data::SaveLoad* _saveLoad = nullptr;
    ::Hud* _hud = nullptr;
};

}  // namespace ShopGame
