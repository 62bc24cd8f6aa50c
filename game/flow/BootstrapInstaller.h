#pragma once

#include <memory>

#include "engine/runtime/PerformanceMonitor.h"
#include "engine/di/SceneInstaller.h"
#include "game/flow/IRoutineRunner.h"
#include "game/flow/static_data/GameStaticData.h"
#include "game/shop/CharacterSkinUI.h"
#include "game/shop/PlayerStaticData.h"

class Hud;
namespace Sounds {
class SoundManager;
}

namespace Infrastructure {

// The composition root: installed once for the whole run, it creates the services and the
// interface objects that every scene's components receive, in a fixed order.
class BootstrapInstaller : public engine::di::SceneInstaller, public IRoutineRunner {
public:
    void InstallBindings() override;
    engine::RoutineHandle StartRoutine(engine::Routine routine) override;
    void Reflect(engine::Reflector& r) override;
    // The developer's switch for the on-screen performance monitor.
    void SetIsFPS(bool isFPS) { _isFPS = isFPS; }

private:
    void FPSInstaller();
    void PlayerStaticDataInstaller();
    void PersistentProgressInstaller();
    void SaveLoadInstaller();
    void CharacterSkinUIInstaller();
    void HudInstaller();
    void SceneLoaderInstaller();
    void GameStateMachineInstaller();
    void SoundManagerInstaller();

    engine::Ref<::Hud> _hud;
    engine::Ref<ShopGame::CharacterSkinUI> _characterSkinUI;
    engine::Ref<engine::PerformanceMonitor> _performanceMonitor;
    std::shared_ptr<StaticData::GameStaticData> _gameStaticData;
    std::shared_ptr<StaticData::PlayerStaticData> _playerStaticData;
    engine::Ref<Sounds::SoundManager> _soundManager;
    bool _isFPS = false;
};

}  // namespace Infrastructure
