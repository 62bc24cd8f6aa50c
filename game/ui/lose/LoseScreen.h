#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace LoseScreenGame {

// The lose screen: retry the level, or skip it for a rewarded advertisement.
class LoseScreen : public engine::Component {
public:
    engine::ui::Button* RetryButton() const { return _retryButton.Get(); }
    engine::ui::Button* NextLevelButton() const { return _nextLevelButton.Get(); }

    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::ui::Button> _retryButton;
    engine::Ref<engine::ui::Button> _nextLevelButton;
};

}  // namespace LoseScreenGame
