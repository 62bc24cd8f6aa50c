/*
 * Carries a level from its reported start to the request for the next scene. Start subscribes to
 * the static finish and fall events, and the first one to arrive opens the win or the lose screen
 * and sets _screenShown. That screen's buttons get run-time listeners through Bind, and their
 * paths end in LoadNextLevel or RestartLevel, which share _leaving so that a single scene change
 * is requested. Constructor has to supply the collaborators before Start, because the start is
 * reported there. OnDestroy takes back the event subscriptions and the button listeners.
 */
#include "game/level/LevelController.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/sounds/SoundManager.h"
#include "game/flow/states/GameStateMachine.h"
#include "game/flow/states/LoadSceneState.h"
#include "game/level/Finish.h"
#include "game/level/obstacles/beam/Beam.h"
#include "game/shop/HatShop.h"
#include "game/shop/Shop.h"
#include "game/shop/SkinShop.h"
#include "game/toolkit/facade/Orlix.h"
#include "game/toolkit/facade/Utility.h"
#include "game/ui/hud/Hud.h"
#include "game/ui/lose/LoseScreen.h"
#include "game/ui/win/WinScreen.h"
#include "game/ui/win/WinScreenGame.h"

ENGINE_REGISTER_COMPONENT(Level::LevelController)

namespace Level {

using Infrastructure::Orlix;
using Infrastructure::Utility;

void LevelController::Reflect(engine::Reflector& r) {
    r.Field("_levelGemsCount", _levelGemsCount);
}

void LevelController::Constructor(Infrastructure::SceneLoader* sceneLoader,
                                  Infrastructure::States::GameStateMachine* stateMachine,
                                  Infrastructure::Services::PersistentProgress* persistentProgress,
                                  ::Hud* hud) {
    _sceneLoader = sceneLoader;
    _stateMachine = stateMachine;
    _persistentProgress = persistentProgress;
    _hud = hud;
}

// With 10 levels, level 10 gives ceil(1.0) = 1 and level 11 gives ceil(1.1) = 2. A count of zero
// or less yields 1, which also keeps the division away from zero.
int LevelController::CycleNumber(int levelNumber, int count) {
    if (count <= 0) return 1;
    return static_cast<int>(std::ceil(static_cast<float>(levelNumber) / static_cast<float>(count)));
}

// For example, 2.5 times 101 gems is 252.5, which becomes 252.
int LevelController::MultipliedGems(float value, int levelGemsCount) {
    return static_cast<int>(value * static_cast<float>(levelGemsCount));
}

// Falls back to 1 without a progress record, so the shop queries still get a level number.
int LevelController::LevelNumber() const {
    Data::PlayerProgress* record = _persistentProgress ? _persistentProgress->Progress() : nullptr;
    return record ? record->GameData.LevelNumber : 1;
}

void LevelController::Start() {
    OrlixSendLevelStart();
    Finish::FinishHasBeenCrossed.Subscribe(this, &LevelController::ShowScreen);
    Obstacles::Beam::Beam::CharacterFell.Subscribe(this, &LevelController::ShowFailScreen);
    _subscribed = true;
}

// The events are static and outlive this component, so a subscription left behind would point at a
// destroyed object. _subscribed covers a controller that is destroyed before Start has run.
void LevelController::OnDestroy() {
    if (_subscribed) {
        Finish::FinishHasBeenCrossed.Unsubscribe(this, &LevelController::ShowScreen);
        Obstacles::Beam::Beam::CharacterFell.Unsubscribe(this, &LevelController::ShowFailScreen);
        _subscribed = false;
    }
    UnbindAll();
}

void LevelController::OrlixSendLevelStart() {
    Data::PlayerProgress* record = _persistentProgress ? _persistentProgress->Progress() : nullptr;
    if (!record || !_sceneLoader) {
        engine::Debug::LogWarning(
            "LevelController: no progress or scene loader; the level start is not reported");
        return;
    }
    // Two different values are reported: LevelNumber grows by one with each level left behind,
    // while the index is looked up from the stored Level in the static list.
    const int levelNumber = record->GameData.LevelNumber;
    const StaticData::GameStaticData& levels = _sceneLoader->GameStaticData();
    const int count = levels.GetCountLevels();
    const int levelIndex = levels.GetLevelNumber(record->GameData.Level);
    engine::Debug::Log("Level index: {}", levelIndex);
    Orlix::SendLevelStart(levelNumber, CycleNumber(levelNumber, count), levelIndex);
}

void LevelController::ShowScreen(Player::TypeCharacter typeCharacter) {
    // A crossing by anyone but the player, such as the boss, loses the level.
    if (typeCharacter == Player::TypeCharacter::Player)
        ShowWinScreen();
    else
        ShowFailScreen();
}

// Ignores a null button, so the callers pass the screens' getters on unchecked. Binding the same
// button again adds a further listener instead of replacing the earlier one.
void LevelController::Bind(engine::ui::Button* button, std::function<void()> listener) {
    if (!button) return;
    _bindings.emplace_back(button, button->onClick().AddListener(*this, std::move(listener)));
}

void LevelController::UnbindAll() {
    for (auto& [button, token] : _bindings)
        if (auto* b = button.Get()) b->onClick().RemoveListener(token);
    _bindings.clear();
}

// Either a skin or a hat is enough. A missing HUD or shop counts as no prize, so a true result
// also proves that both exist.
bool LevelController::IsWiningLevel() const {
    ShopGame::Shop* shop = _hud ? _hud->Shop() : nullptr;
    if (!shop) return false;
    const int level = LevelNumber();
    const bool skin = shop->SkinShop() && shop->SkinShop()->IsWiningSkin(level);
    const bool hat = shop->HatShop() && shop->HatShop()->IsWiningHat(level);
    return skin || hat;
}

void LevelController::ShowWinScreen() {
    // The first outcome decides the level: a later fall or crossing changes nothing.
    if (_screenShown) return;
    // Set before the event is raised, so a subscriber that causes another outcome cannot open a
    // second screen.
    _screenShown = true;
    if (ScreenShown.HasSubscribers()) ScreenShown.Invoke();
    if (Sounds::SoundManager::Instance)
        Sounds::SoundManager::Instance->PlayEffect(Sounds::SoundName::Win);
    WinScreenGame::WinScreen* screen = _hud ? _hud->WinScreen() : nullptr;
    if (!_hud || !screen) {
        engine::Debug::LogError(
            "LevelController: the HUD has no win screen; the level cannot be left");
        return;
    }
    // Shows the gems before any multiplier; CollectGems updates the figure later.
    _hud->ShowWinScreen(_levelGemsCount);
    Bind(screen->NoThanksButton(), [] { Orlix::AdvertisingInterstitial("between_levels"); });
    // The advertisement's callback may come after this controller is gone, so it carries a Ref and
    // tests it before using this.
    Bind(screen->CollectButton(), [this] {
        Orlix::AdvertisingReward("multiplay_gems",
                                 [this, alive = engine::Ref<LevelController>(this)] {
                                     if (alive) CollectGems();
                                 });
    });
    // These are second listeners on the buttons bound above, which add the navigation to the
    // advertisement. With a prize, both buttons lead to the prize screen. Without one, No Thanks
    // loads the next level at once, while Collect only reveals the Next button that does so.
    if (IsWiningLevel()) {
        Bind(screen->NoThanksButton(), [this] { ScreenWithWinningSkin(); });
        Bind(screen->CollectButton(),
             [this] { Utility::CheckInternetConnection([this] { ScreenWithWinningSkin(); }); });
    } else {
        Bind(screen->NoThanksButton(), [this] { LoadNextLevel(); });
        Bind(screen->CollectButton(), [screen = engine::Ref<WinScreenGame::WinScreen>(screen)] {
            Utility::CheckInternetConnection([screen] {
                if (auto* s = screen.Get()) s->ShowNextButton();
            });
        });
        Bind(screen->NextButton(), [this] { LoadNextLevel(); });
    }
    Orlix::SendLevelCompleted();
}

void LevelController::CollectGems() {
    WinScreenGame::WinScreen* screen = _hud ? _hud->WinScreen() : nullptr;
    WinScreenGame::WinScreenGame* game = screen ? screen->ScreenGame() : nullptr;
    if (!game) return;
    // Overwrites the field that UpdateProgress pays out, so the multiplied amount is what the
    // player receives: 100 gems at a multiplier of 3 become 300.
    _levelGemsCount = MultipliedGems(game->GetValue(), _levelGemsCount);
    screen->ShowCountLevelGems(_levelGemsCount);
}

// Bound only when IsWiningLevel was true, which is why _hud is used without a check. The next
// level waits for the prize screen's own button.
void LevelController::ScreenWithWinningSkin() {
    if (_leaving) return;
    _hud->HideWinScreen();
    ShopGame::Shop* shop = _hud->Shop();
    const int level = LevelNumber();
    if (shop && shop->SkinShop()) shop->SkinShop()->BuySkinForLevel(level, true, true);
    if (shop && shop->HatShop()) shop->HatShop()->BuyHatForLevel(level, true, true);
    Bind(_hud->WinSkinGetButton(), [this] { LoadNextLevel(); });
}

// Reached both from a fall and, through ShowScreen, from a crossing by another character.
void LevelController::ShowFailScreen() {
    if (_screenShown) return;
    _screenShown = true;
    if (ScreenShown.HasSubscribers()) ScreenShown.Invoke();
    LoseScreenGame::LoseScreen* screen = _hud ? _hud->LoseScreen() : nullptr;
    if (!_hud || !screen) {
        engine::Debug::LogError(
            "LevelController: the HUD has no lose screen; the level cannot be left");
        return;
    }
    _hud->ShowFailScreen();
    Bind(screen->RetryButton(), [this] { RestartLevel(); });
    Bind(screen->RetryButton(), [] { Orlix::AdvertisingInterstitial("retry_button"); });
    // The rewarded way past a lost level still ends in LoadNextLevel, so it pays the gems and
    // advances the progress just as a win does.
    Bind(screen->NextLevelButton(), [this] {
        Orlix::AdvertisingReward("fail_next_level",
                                 [this, alive = engine::Ref<LevelController>(this)] {
                                     if (alive) CheckWinSkinAndLoadNextLevel();
                                 });
    });
    Orlix::SendLevelFailed();
}

// Makes the same purchases as ScreenWithWinningSkin, but with both flags false and no prize
// screen. They must come before LoadNextLevel, which raises the level number they are chosen by.
void LevelController::CheckWinSkinAndLoadNextLevel() {
    if (IsWiningLevel()) {
        ShopGame::Shop* shop = _hud->Shop();
        const int level = LevelNumber();
        if (shop->SkinShop()) shop->SkinShop()->BuySkinForLevel(level, false, false);
        if (shop->HatShop()) shop->HatShop()->BuyHatForLevel(level, false, false);
    }
    LoadNextLevel();
}

void LevelController::LoadNextLevel() {
    // A second press before the next scene takes over must not pay the level twice.
    if (_leaving || !_sceneLoader || !_stateMachine) return;
    _leaving = true;
    UpdateProgress();
    _stateMachine->Enter<Infrastructure::States::LoadSceneState, std::string>(
        _sceneLoader->GetNextLevel());
}

// LoadNextLevel, the only caller, has already checked _sceneLoader. Level and LevelNumber move
// together, so leaving level 41 stores the next level's name and the number 42.
void LevelController::UpdateProgress() {
    Data::PlayerProgress* record = _persistentProgress ? _persistentProgress->Progress() : nullptr;
    if (!record) return;
    record->GameData.ChangeGemsCount(_levelGemsCount);
    record->GameData.Level = _sceneLoader->GetNextLevel();
    record->GameData.LevelNumber += 1;
}

// Skips UpdateProgress, so a retry pays no gems and keeps the level number.
void LevelController::RestartLevel() {
    if (_leaving || !_sceneLoader || !_stateMachine) return;
    _leaving = true;
    _stateMachine->Enter<Infrastructure::States::LoadSceneState, std::string>(
        _sceneLoader->GetCurrentScene());
}

}  // namespace Level
