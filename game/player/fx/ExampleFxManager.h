#pragma once

#include "engine/core/Component.h"
#include "game/player/fx/FxEnum.h"

namespace Helpers::FxManager::Example {

// Three buttons' worth of effects at the world's origin, to try the effects pool by hand.
class ExampleFxManager : public engine::Component {
public:
    void PlayFX(FxEnum name);
    void Red() { PlayFX(FxEnum::PSRed); }
    void Green() { PlayFX(FxEnum::PSGreen); }
    void Blue() { PlayFX(FxEnum::PSBlue); }

    bool HandleMessage(std::string_view message) override;
};

}  // namespace Helpers::FxManager::Example
