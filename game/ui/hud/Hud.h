#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Infrastructure::Services {
class PersistentProgress;
}
namespace ShopGame {
class Shop;
}
namespace WinScreenGame {
class WinScreen;
}
namespace LoseScreenGame {
class LoseScreen;
}
class GemsHud;
class LevelBar;
class LoadingScreen;
class SoundSetting;
class TestDebug;

// The root of the game's overlay interface, created once for the whole run: the gem
// counter, the level bar, the shop, the end screens, the loading screen, the prize button,
// the sound switch and the tutorial caption.
class Hud : public engine::Component {
public:
    ShopGame::Shop* Shop() const;
    ::LoadingScreen* LoadingScreen() const;
    WinScreenGame::WinScreen* WinScreen() const;
    LoseScreenGame::LoseScreen* LoseScreen() const;
    engine::ui::Button* WinSkinGetButton() const { return _winSkinGetButton.Get(); }
    ::TestDebug* TestDebug() const;

    // Prepares the panels for a level.
    void Initial(Infrastructure::Services::PersistentProgress* progress);
    int InitialCount() const { return _initialCount; }

    void ShowWinScreen(int levelGemsCount);
    void HideWinScreen();
    void ShowFailScreen();
    void ShowTutorial();

    // The tutorial caption's pulse and fade.
    static constexpr float TutorialPulseScale = 1.2f;
    static constexpr int TutorialPulses = 5;
    static constexpr float TutorialStepSeconds = 1.0f;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    void AuthoringCommands(engine::AuthoringCommandList& commands) override;

private:
    void HideShop();
    void SetShown(engine::Component* panel, bool shown);

    engine::Ref<::TestDebug> _testDebug;
    engine::Ref<::GemsHud> _gemsHud;
    engine::Ref<::LevelBar> _levelBar;
    engine::Ref<ShopGame::Shop> _shop;
    engine::Ref<WinScreenGame::WinScreen> _winScreen;
    engine::Ref<LoseScreenGame::LoseScreen> _loseScreen;
    engine::Ref<::LoadingScreen> _loadingScreen;
    engine::Ref<engine::ui::Button> _winSkinGetButton;
    engine::Ref<::SoundSetting> _soundSetting;
    engine::Ref<engine::ui::Text> _tutorial;
    engine::Sequence _tutorialAnimation;
    int _initialCount = 0;
};
