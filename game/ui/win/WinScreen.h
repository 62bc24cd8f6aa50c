#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace WinScreenGame {

class WinScreenGame;

// The win screen: the level's gems, the multiplier game and its collect button, then the
// next button once the collect step is done.
class WinScreen : public engine::Component {
public:
    WinScreenGame* ScreenGame() const { return _winScreenGame.Get(); }
    engine::ui::Button* CollectButton() const { return _collectButton.Get(); }
    engine::ui::Button* NoThanksButton() const { return _noThanksButton.Get(); }
    engine::ui::Button* NextButton() const { return _nextButton.Get(); }

    // The collecting state: collect, no thanks and the arrow game.
    void ShowWinScreen();
    // The next state: only the next button.
    void ShowNextButton();
    void ShowCountLevelGems(int count);

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<WinScreenGame> _winScreenGame;
    engine::Ref<engine::ui::Button> _collectButton;
    engine::Ref<engine::ui::Button> _noThanksButton;
    engine::Ref<engine::ui::Button> _nextButton;
    engine::Ref<engine::ui::Text> _collectButtonText;
    engine::Ref<engine::ui::Text> _countGemsText;
    engine::Sequence _countPunch;
};

}  // namespace WinScreenGame
