#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Infrastructure::Services {
class PersistentProgress;
}
namespace Data {
class SaveLoad;
}

namespace ShopGame {

class Shop;

// Runs a shop screen in a scene of its own (for looking at it and for whole-run tests): it
// reads the stored progress, or starts a new one, when no level has done so, then sets the
// shop up from it as a level scene does. Objects made for every scene whose screens would
// cover this one (the game's own HUD, with its own shop) are put away by their paths.
class ShopPreview : public engine::Component {
public:
    void Constructor(Infrastructure::Services::PersistentProgress* progress,
                     Data::SaveLoad* saveLoad);

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<ShopGame::Shop> _shop;
    std::vector<std::string> _putAway{"Hud"};
    Infrastructure::Services::PersistentProgress* _progress = nullptr;
    Data::SaveLoad* _saveLoad = nullptr;
};

}  // namespace ShopGame
