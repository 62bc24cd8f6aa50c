#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace Infrastructure::Services {
class PersistentProgress;
}
namespace Data {
class SaveLoad;
}

namespace ShopGame {

// Pays gems for each rewarded advertisement the player watches from the shop.
class RewardShopButton : public engine::Component {
public:
    void Constructor(Infrastructure::Services::PersistentProgress* progress,
                     Data::SaveLoad* saveLoad);

    int Reward() const { return _reward; }
    void GiveReward();

    void Awake() override;
    void OnDestroy() override;
    // The caption follows the reward whenever it is edited.
    void OnValidate() override;
    void Reflect(engine::Reflector& r) override;

private:
    void OnRewardButton();

    engine::Ref<engine::ui::Button> _rewardButton;
    engine::Ref<engine::ui::Text> _buttonText;
    int _reward = 100;
    Infrastructure::Services::PersistentProgress* _progress = nullptr;
    Data::SaveLoad* _saveLoad = nullptr;
};

}  // namespace ShopGame
