/*
 * Offers an advertisement when its button is clicked and, once the reward callback comes, adds
 * gems to the progress and saves it. Constructor has to supply the progress before a reward can be
 * paid.
 */
#include "game/shop/RewardShopButton.h"

#include <fmt/format.h>

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/SaveLoad.h"
#include "game/toolkit/facade/Orlix.h"

ENGINE_REGISTER_COMPONENT(ShopGame::RewardShopButton)

namespace ShopGame {

void RewardShopButton::Reflect(engine::Reflector& r) {
    r.Field("_rewardButton", _rewardButton);
    r.Field("_buttonText", _buttonText);
    r.Field("_reward", _reward);
}

void RewardShopButton::Constructor(Infrastructure::Services::PersistentProgress* progress,
                                   Data::SaveLoad* saveLoad) {
    _progress = progress;
    _saveLoad = saveLoad;
}

void RewardShopButton::OnValidate() {
    // With the default reward of 100 the caption reads "+100".
    if (auto* text = _buttonText.Get()) text->SetText(fmt::format("+{0}", _reward));
}

void RewardShopButton::Awake() {
    if (auto* button = _rewardButton.Get())
        button->onClick().AddListener(this, &RewardShopButton::OnRewardButton);
}

void RewardShopButton::OnDestroy() {
    if (auto* button = _rewardButton.Get()) button->onClick().RemoveAllListeners();
}

void RewardShopButton::OnRewardButton() {
    // The callback may run after this component is destroyed, so it holds a Ref and looks it up
    // before paying; a raw this could dangle.
    engine::Ref<RewardShopButton> self(this);
    Infrastructure::Orlix::AdvertisingReward("reward_shop_button", [self] {
        if (auto* button = self.Get()) button->GiveReward();
    });
}

void RewardShopButton::GiveReward() {
    Data::PlayerProgress* progress = _progress ? _progress->Progress() : nullptr;
    // Without a progress object nothing is paid and nothing is saved.
    if (!progress) return;
    progress->GameData.ChangeGemsCount(_reward);
    if (_saveLoad) _saveLoad->SaveProgress();
}

}  // namespace ShopGame
