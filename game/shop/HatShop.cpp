/*
 * Fills in the hat-specific steps of the shared shop rules: which saved record to use, how to find
 * a catalogue entry, and how to show and announce a hat.
 */
#include "game/shop/HatShop.h"

#include "engine/di/ComponentRegistry.h"
#include "game/flow/data/GameData.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/SaveLoad.h"
#include "game/shop/CharacterSkinUI.h"
#include "game/shop/PlayerStaticData.h"

ENGINE_REGISTER_COMPONENT(ShopGame::HatShop)

namespace ShopGame {

ShopItem& HatShop::Slots(Data::GameData& data) const {
    return data.Hat;
}

const StaticData::Hat* HatShop::Find(const StaticData::PlayerStaticData& catalogue,
                                     ShopGame::TypeHat typeHat) const {
    return catalogue.GetHat(typeHat);
}

bool HatShop::Wear(ShopGame::TypeHat typeHat, bool chosen) {
    // The preview shows the hat's own model: nothing is looked up.
    if (Preview()) Preview()->SetHat(typeHat, chosen);
    // Init passes chosen as false, so setting the page up raises no event.
    if (chosen && HatSelected.HasSubscribers()) HatSelected.Invoke(typeHat);
    return true;
}

void HatShop::AnnounceLevelPrize() {
    if (HatPurchasedWithLevel.HasSubscribers()) HatPurchasedWithLevel.Invoke("hat");
}

}  // namespace ShopGame
