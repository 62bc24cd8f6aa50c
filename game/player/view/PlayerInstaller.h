#pragma once

#include "engine/core/Object.h"
#include "engine/di/MonoInstaller.h"

namespace Player {

class PlayerScaler;

// Makes the player's character (its scaler and its view) known to the level's container.
class PlayerInstaller : public engine::di::MonoInstaller {
public:
    void InstallBindings() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<PlayerScaler> _playerTemplate;
};

}  // namespace Player
