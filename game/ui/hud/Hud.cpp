/*
 * Switches the overlay's panels between the stages of a level. Initial refills them from the saved
 * progress and puts the end screens away, the first change of the control slider hides the shop,
 * and a win or fail screen takes the place of the shop, the gem counter and the level bar. A panel
 * whose reference is empty is skipped. The tutorial caption runs apart from all this, on its own
 * sequence.
 */
#include "game/ui/hud/Hud.h"

#include "engine/core/AuthoringCommand.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UITweens.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/player/input/ControlSlider.h"
#include "game/shop/Shop.h"
#include "game/ui/hud/GemsHud.h"
#include "game/ui/hud/LoadingScreen.h"
#include "game/ui/hud/SoundSetting.h"
#include "game/ui/hud/TestDebug.h"
#include "game/ui/level_bar/LevelBar.h"
#include "game/ui/lose/LoseScreen.h"
#include "game/ui/win/WinScreen.h"
#include "game/ui/win/WinScreenGame.h"

ENGINE_REGISTER_COMPONENT(Hud)

void Hud::Reflect(engine::Reflector& r) {
    r.Field("_testDebug", _testDebug);
    r.Field("_gemsHud", _gemsHud);
    r.Field("_levelBar", _levelBar);
    r.Field("_shop", _shop);
    r.Field("_winScreen", _winScreen);
    r.Field("_loseScreen", _loseScreen);
    r.Field("_loadingScreen", _loadingScreen);
    r.Field("_winSkinGetButton", _winSkinGetButton);
    r.Field("_soundSetting", _soundSetting);
    r.Field("_tutorial", _tutorial);
}

void Hud::AuthoringCommands(engine::AuthoringCommandList& commands) {
    commands.push_back({"ShowTutorial", "plays the tutorial caption once", [this](const auto&) {
                            ShowTutorial();
                            return std::string();
                        }});
}

ShopGame::Shop* Hud::Shop() const {
    return _shop.Get();
}
::LoadingScreen* Hud::LoadingScreen() const {
    return _loadingScreen.Get();
}
WinScreenGame::WinScreen* Hud::WinScreen() const {
    return _winScreen.Get();
}
LoseScreenGame::LoseScreen* Hud::LoseScreen() const {
    return _loseScreen.Get();
}
::TestDebug* Hud::TestDebug() const {
    return _testDebug.Get();
}

void Hud::Awake() {
    // The event is static and does not belong to this object, so OnDestroy has to drop the same
    // subscription.
    GameInput::ControlSlider::OnFirstSliderChange.Subscribe(this, &Hud::HideShop);
}

void Hud::OnDestroy() {
    GameInput::ControlSlider::OnFirstSliderChange.Unsubscribe(this, &Hud::HideShop);
    _tutorialAnimation.Kill();
}

// Accepts null, which lets callers pass a reference's Get() unchecked.
void Hud::SetShown(engine::Component* panel, bool shown) {
    if (panel) panel->gameObject().SetActive(shown);
}

// Without a record the bar falls back to level 1 and the shop keeps its current items, but the
// panels are still shown and hidden as usual. The gem counter and the level bar switch themselves
// back on inside Init and SetLevelBar, so they are missing from the list below.
void Hud::Initial(Infrastructure::Services::PersistentProgress* progress) {
    ++_initialCount;
    Data::PlayerProgress* record = progress ? progress->Progress() : nullptr;
    if (auto* bar = _levelBar.Get()) bar->SetLevelBar(record ? record->GameData.LevelNumber : 1);
    if (auto* gems = _gemsHud.Get()) gems->Init(progress);
    if (auto* sound = _soundSetting.Get()) sound->Init(progress);
    if (auto* shop = _shop.Get(); shop && record)
        shop->Init(record->GameData.Skin.CurrentItem, record->GameData.Hat.CurrentItem);
    SetShown(_winScreen.Get(), false);
    SetShown(_loseScreen.Get(), false);
    SetShown(_shop.Get(), true);
    // The sound switch hides itself when an end screen comes up, so each level has to bring it
    // back.
    SetShown(_soundSetting.Get(), true);
}

void Hud::ShowWinScreen(int levelGemsCount) {
    WinScreenGame::WinScreen* screen = _winScreen.Get();
    if (screen) {
        SetShown(screen, true);
        screen->ShowWinScreen();
        if (auto* game = screen->ScreenGame()) game->StartArrow();
        screen->ShowCountLevelGems(levelGemsCount);
    }
    SetShown(_shop.Get(), false);
    SetShown(_gemsHud.Get(), false);
    SetShown(_levelBar.Get(), false);
}

void Hud::HideWinScreen() {
    SetShown(_winScreen.Get(), false);
}

void Hud::ShowFailScreen() {
    SetShown(_loseScreen.Get(), true);
    SetShown(_shop.Get(), false);
    SetShown(_gemsHud.Get(), false);
    SetShown(_levelBar.Get(), false);
}

void Hud::HideShop() {
    SetShown(_shop.Get(), false);
}

void Hud::ShowTutorial() {
    engine::ui::Text* caption = _tutorial.Get();
    if (!caption) return;
    // A second booster picked up meanwhile starts the caption over.
    _tutorialAnimation.Kill();
    engine::Transform& place = caption->transform();
    // An earlier run may have left the caption inactive, enlarged or transparent, so all three are
    // reset before the new one.
    caption->gameObject().SetActive(true);
    place.SetLocalScale(engine::Vector3(1.0f));
    caption->SetColor(engine::Color(1, 1, 1, 1));
    _tutorialAnimation = engine::Tweens::Sequence(engine());
    // The closing step returns the caption to scale 1 from wherever the pulses left it. Join runs
    // the fade alongside that step, not after it, so both end together.
    _tutorialAnimation
        .Append(engine::ScaleTo(place, TutorialPulseScale, TutorialStepSeconds)
                    .SetLoops(TutorialPulses, engine::LoopType::Yoyo))
        .Append(engine::ScaleTo(place, 1.0f, TutorialStepSeconds))
        .Join(engine::ui::FadeTo(*caption, 0.0f, TutorialStepSeconds));
    engine::Ref<engine::ui::Text> shown(caption);
    // The callback looks the caption up again through the reference, as it may be gone by the time
    // the sequence ends.
    _tutorialAnimation.OnComplete([shown] {
        if (auto* text = shown.Get()) text->gameObject().SetActive(false);
    });
}
