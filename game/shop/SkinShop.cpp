/*
 * Supplies the steps of the shared shop page that differ for skins: which saved record to use, how
 * to look a skin up, how to put it on and how to announce a prize. Wear resolves the skin in the
 * catalogue first, so an unknown one returns false before the preview or a subscriber is touched.
 */
#include "game/shop/SkinShop.h"

#include "engine/core/Debug.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "game/flow/data/GameData.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/SaveLoad.h"
#include "game/shop/CharacterSkinUI.h"
#include "game/shop/PlayerStaticData.h"

ENGINE_REGISTER_COMPONENT(ShopGame::SkinShop)

namespace ShopGame {

ShopItem& SkinShop::Slots(Data::GameData& data) const {
    return data.Skin;
}

const StaticData::Skin* SkinShop::Find(const StaticData::PlayerStaticData& catalogue,
                                       ShopGame::TypeSkin typeSkin) const {
    return catalogue.GetSkin(typeSkin);
}

bool SkinShop::Wear(ShopGame::TypeSkin typeSkin, bool chosen) {
    const StaticData::Skin* skin = Catalogue() ? Find(*Catalogue(), typeSkin) : nullptr;
    if (!skin) {
        // The flag only picks the wording here: a skin just chosen, or the selection already in
        // place.
        if (chosen)
            engine::Debug::LogWarning("SkinShop: skin {} is not in the catalogue",
                                      static_cast<int>(typeSkin));
        else
            engine::Debug::LogWarning("SkinShop: the selected skin {} is not in the catalogue",
                                      static_cast<int>(typeSkin));
        return false;
    }
    std::shared_ptr<engine::Material> material = skin->Material();
    if (Preview()) Preview()->SetSkin(material, chosen);
    // Only a new choice is announced; with `chosen` false the preview is dressed and subscribers
    // hear nothing. A missing preview doesn't hold the event back.
    if (chosen && SkinSelected.HasSubscribers()) SkinSelected.Invoke(material);
    return true;
}

void SkinShop::AnnounceLevelPrize() {
    if (SkinPurchasedWithLevel.HasSubscribers()) SkinPurchasedWithLevel.Invoke("skin");
}

}  // namespace ShopGame
