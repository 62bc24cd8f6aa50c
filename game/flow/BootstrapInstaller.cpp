/*
 * Creates the game's long-lived services and interface objects and binds them in the container.
 * InstallBindings runs one step per service, and later steps use fields that earlier ones have
 * set. Optional templates are skipped quietly when unset, while a missing HUD or missing game data
 * is logged and the installation goes on.
 */
#include "game/flow/BootstrapInstaller.h"

#include "engine/runtime/Engine.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/SaveLoad.h"
#include "game/flow/sounds/SoundManager.h"
#include "game/flow/states/GameStateMachine.h"
#include "game/ui/hud/Hud.h"

ENGINE_REGISTER_COMPONENT(Infrastructure::BootstrapInstaller)

namespace Infrastructure {

void BootstrapInstaller::Reflect(engine::Reflector& r) {
    r.Field("_hud", _hud);
    r.Field("_characterSkinUI", _characterSkinUI);
    r.Field("_performanceMonitor", _performanceMonitor);
    r.Field("_gameStaticData", _gameStaticData);
    r.Field("_playerStaticData", _playerStaticData);
    r.Field("_soundManager", _soundManager);
    r.Field("_isFPS", _isFPS);
}

void BootstrapInstaller::InstallBindings() {
    // The switch is read only here, so SetIsFPS has to be called before the bindings are
    // installed.
    if (_isFPS) FPSInstaller();
    PlayerStaticDataInstaller();
    PersistentProgressInstaller();
    SaveLoadInstaller();
    CharacterSkinUIInstaller();
    // Must come before SceneLoaderInstaller, which passes the HUD instance on to the loader.
    HudInstaller();
    SceneLoaderInstaller();
    GameStateMachineInstaller();
    SoundManagerInstaller();
}

// Runs the routine as a coroutine of this component, which lets objects that are not components
// start routines through the IRoutineRunner interface.
engine::RoutineHandle BootstrapInstaller::StartRoutine(engine::Routine routine) {
    return StartCoroutine(std::move(routine));
}

void BootstrapInstaller::FPSInstaller() {
    if (!_performanceMonitor) return;
    auto* monitor = container().InstantiatePrefabForComponent(*_performanceMonitor);
    container().BindInstance<engine::PerformanceMonitor>(monitor);
}

void BootstrapInstaller::PlayerStaticDataInstaller() {
    // A missing record is replaced by a default one, so the binding below is never null.
    if (!_playerStaticData) _playerStaticData = std::make_shared<StaticData::PlayerStaticData>();
    container().BindInstance<StaticData::PlayerStaticData>(_playerStaticData);
}

void BootstrapInstaller::PersistentProgressInstaller() {
    container().BindInstance(std::make_shared<Services::PersistentProgress>());
}

void BootstrapInstaller::SaveLoadInstaller() { container().BindSingle<Data::SaveLoad>(); }

void BootstrapInstaller::CharacterSkinUIInstaller() {
    if (!_characterSkinUI) return;
    auto* preview = container().InstantiatePrefabForComponent(*_characterSkinUI);
    container().BindInstance<ShopGame::CharacterSkinUI>(preview);
}

void BootstrapInstaller::HudInstaller() {
    if (!_hud) {
        engine::Debug::LogError("BootstrapInstaller: no HUD template is set");
        return;
    }
    ::Hud* hud = container().InstantiatePrefabForComponent(*_hud);
    container().BindInstance<::Hud>(hud);
    // From here on the field refers to the live HUD instead of its template. Without this line the
    // scene loader would be given the template.
    _hud = hud;
}

void BootstrapInstaller::SceneLoaderInstaller() {
    if (!_gameStaticData) {
        engine::Debug::LogError("BootstrapInstaller: no game static data is set");
        // The loader gets a default record rather than null, so the error above does not stop the
        // installation.
        _gameStaticData = std::make_shared<StaticData::GameStaticData>();
    }
    // The loader receives this installer as a raw pointer, so the installer must outlive it. The
    // HUD pointer is null if no template was set.
    container().BindInstance(
        std::make_shared<SceneLoader>(this, _gameStaticData, _hud.Get(), &engine()));
}

void BootstrapInstaller::GameStateMachineInstaller() {
    container().BindSingle<States::GameStateMachine>();
}

void BootstrapInstaller::SoundManagerInstaller() {
    if (!_soundManager) return;
    auto* manager = container().InstantiatePrefabForComponent(*_soundManager);
    container().BindInstance<Sounds::SoundManager>(manager);
}

}  // namespace Infrastructure
