#pragma once

#include "engine/core/Object.h"
#include "engine/di/SceneInstaller.h"

namespace Player {

class PlayerScaler;

// Makes the player's character (its scaler and its view) known to the level's container.
class PlayerInstaller : public engine::di::SceneInstaller {
public:
    void InstallBindings() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<PlayerScaler> _playerTemplate;
};

}  // namespace Player
