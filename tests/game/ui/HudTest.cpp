/*
 * Plays the real game through its HUD widgets and checks what is shown, written and saved. Each
 * test starts a level from a stored progress, acts through clicks, the slider, game events or
 * direct HUD calls, and reads back visibility, texts, sprites, colours and positions by widget
 * path. Timed effects are checked by ticking to just before and just after their end. The last
 * test starts two of those effects through the components' authoring commands.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/AuthoringCommand.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LevelController.h"
#include "game/player/input/ControlSlider.h"
#include "game/player/view/CharacterView.h"
#include "game/toolkit/facade/Orlix.h"
#include "game/ui/hud/InternetConnectionView.h"
#include "tests/game/ui/HudFixture.h"

namespace {

class HudTest : public support::HudFixture {
protected:
    // The listener's volume is static and outlives the test, so a test that ends muted would
    // silence the next one.
    void TearDown() override { engine::AudioListener::SetVolume(1.0f); }
    // The raw saved JSON, so tests can see what was written to the prefs and not just what the
    // game holds in memory.
    std::string StoredProgress() { return t->prefs().GetString("Progress"); }
};

TEST_F(HudTest, EachLevelStartsWithBothEndScreensHiddenAndTheShopAndSwitchShown) {
    StartAt("Level 1");
    // Brings the HUD into its end-of-level state first. The asserts up to the second Initial call
    // make sure there is something hidden to bring back.
    hud->ShowWinScreen(100);
    hud->ShowFailScreen();
    ASSERT_TRUE(Shown("Hud/WinScreen"));
    ASSERT_FALSE(Shown("Hud/Shop"));
    Level::LevelController::ScreenShown.Invoke();
    ASSERT_FALSE(Shown("Hud/SoundSetting"));

    hud->Initial(Service<Infrastructure::Services::PersistentProgress>());
    EXPECT_FALSE(Shown("Hud/WinScreen"));
    EXPECT_FALSE(Shown("Hud/LoseScreen"));
    EXPECT_TRUE(Shown("Hud/Shop"));
    EXPECT_TRUE(Shown("Hud/SoundSetting"));
    EXPECT_TRUE(Shown("Hud/GemsHud"));
    EXPECT_TRUE(Shown("Hud/LevelBar"));
}

TEST_F(HudTest, TheGemCounterFollowsTheBalanceAtOnceAlsoWithTheShopOpenAndAfterManyLevels) {
    StartAt("Level 1", 1, 40);
    EXPECT_EQ(TextAt("Hud/GemsHud/Count"), "40");
    ASSERT_TRUE(Click("Hud/Shop/OpenButton"));
    // Every level initialises the HUD again; the counter must still update once per change.
    hud->Initial(Service<Infrastructure::Services::PersistentProgress>());
    // Together with the level start the HUD has now been initialised at least three times, which
    // would show up as extra subscribers if each pass added one.
    hud->Initial(Service<Infrastructure::Services::PersistentProgress>());
    int updates = 0;
    auto* count = ui.FindWidget<engine::ui::Text>("Hud/GemsHud/Count");
    // This handler is added after the HUD's own, so finding "-10" in it means the counter was
    // rewritten during the same change and not on a later frame.
    Data().GemsCountChanged.Subscribe([&](int) { updates += count->text() == "-10" ? 1 : 0; });
    // 40 - 50 = -10: the balance may go below zero and is shown with its sign.
    Data().ChangeGemsCount(-50);
    EXPECT_EQ(TextAt("Hud/GemsHud/Count"), "-10");
    EXPECT_EQ(Data().GemsCountChanged.Count(), 2u) << "the counter and this test";
    EXPECT_EQ(updates, 1);
}

TEST_F(HudTest, TheSoundSwitchTurnsTheSoundOffAndOnAndSavesEachTime) {
    StartAt("Level 1");
    ASSERT_FLOAT_EQ(engine::AudioListener::GetVolume(), 1.0f);
    auto* icon = ui.FindWidget<engine::ui::Image>("Hud/SoundSetting/Icon");
    EXPECT_EQ(icon->sprite(), "SoundOn");

    ASSERT_TRUE(Click("Hud/SoundSetting"));
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 0.0f);
    EXPECT_EQ(icon->sprite(), "SoundOff");
    // Looks in the stored text after each click, so the switch has to save at once and not at the
    // end of the level.
    EXPECT_NE(StoredProgress().find("\"Sound\":false"), std::string::npos);

    ASSERT_TRUE(Click("Hud/SoundSetting"));
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 1.0f);
    EXPECT_EQ(icon->sprite(), "SoundOn");
    EXPECT_NE(StoredProgress().find("\"Sound\":true"), std::string::npos);
}

TEST_F(HudTest, ASavedSwitchOffSilencesTheGameFromTheLevelsStart) {
    StartAt("Level 1", 1, 0, false);
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 0.0f);
    EXPECT_EQ(ui.FindWidget<engine::ui::Image>("Hud/SoundSetting/Icon")->sprite(), "SoundOff");
}

TEST_F(HudTest, ASecondBannerRestartsTheFirstFromItsPlaceAndColour) {
    StartAt("Level 1");
    engine::Transform& banner = ui.Find("Hud/NoInternet/Banner")->transform();
    auto* image = ui.FindWidget<engine::ui::Image>("Hud/NoInternet/Banner");
    ASSERT_FALSE(Shown("Hud/NoInternet/Banner"));
    // Read before the first showing, since these are the values a restart must return to.
    const float startY = banner.position().y;
    const float startAlpha = image->color().a;

    Infrastructure::Orlix::NoInternetConnection().Invoke();
    t.TickSeconds(0.5f);
    EXPECT_TRUE(Shown("Hud/NoInternet/Banner"));
    // After half a second the banner is under way, higher and paler, which gives the restart
    // something to undo.
    EXPECT_GT(banner.position().y, startY + 10.0f);
    EXPECT_LT(image->color().a, startAlpha);

    Infrastructure::Orlix::NoInternetConnection().Invoke();
    // No tick lies between the second call and these checks, so the jump back has to happen inside
    // the call itself.
    EXPECT_FLOAT_EQ(banner.position().y, startY);
    EXPECT_FLOAT_EQ(image->color().a, startAlpha);
    // 1.9 s and then 2.1 s after the second call enclose its 2 s. Counted from the first call, the
    // banner would be 2.4 s old here and already hidden.
    t.TickSeconds(1.9f);
    EXPECT_TRUE(Shown("Hud/NoInternet/Banner")) << "the second banner runs its own 2 s";
    t.TickSeconds(0.2f);
    EXPECT_FALSE(Shown("Hud/NoInternet/Banner"));
    EXPECT_NEAR(banner.position().y, startY + InternetConnectionView::RiseHeight, 0.5f);
}

TEST_F(HudTest, TheTutorialCaptionPulsesThenFadesAndHidesAfterSixSeconds) {
    StartAt("Level 1");
    hud->ShowTutorial();
    EXPECT_TRUE(Shown("Hud/Tutorial"));
    // The checks fall at 5.0, 5.9 and 6.1 s: still pulsing at full scale, still shown, then
    // hidden.
    t.TickSeconds(5.0f);
    EXPECT_NEAR(ui.Find("Hud/Tutorial")->transform().localScale().x, Hud::TutorialPulseScale,
                0.01f);
    t.TickSeconds(0.9f);
    EXPECT_TRUE(Shown("Hud/Tutorial"));
    t.TickSeconds(0.2f);
    EXPECT_FALSE(Shown("Hud/Tutorial"));
}

TEST_F(HudTest, TheFirstSliderMoveHidesTheShop) {
    StartAt("Level 1");
    ASSERT_TRUE(Shown("Hud/Shop"));
    // Moves the real slider widget, so the HUD learns of it as it would from a player; the ticks
    // let that arrive.
    ASSERT_TRUE(ui.SetSlider("SliderCanvas/Slider", 0.6f));
    t.Tick(10);
    EXPECT_FALSE(Shown("Hud/Shop"));
}

TEST_F(HudTest, OpeningTheShopHidesTheSliderAndTheLevelBarAndClosingItBringsThemBack) {
    StartAt("Level 1");
    ASSERT_TRUE(Click("Hud/Shop/OpenButton"));
    EXPECT_FALSE(Shown("SliderCanvas/Slider"));
    EXPECT_FALSE(Shown("Hud/LevelBar")) << "the preview character stands where the bar is";
    t.TickSeconds(0.5f);
    ASSERT_TRUE(Click("Hud/Shop/Panel/CloseButton"));
    EXPECT_TRUE(Shown("SliderCanvas/Slider"));
    EXPECT_TRUE(Shown("Hud/LevelBar"));
}

TEST_F(HudTest, ASkinBoughtInTheShopIsPutOnTheRunningCharacter) {
    StartAt("Level 1", 1, 150);
    // Fetched before the shop is opened, so the material checked at the end belongs to the
    // character that was already running.
    auto* view = t->FindObjectOfType<Player::CharacterView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Click("Hud/Shop/OpenButton"));
    t.TickSeconds(0.5f);
    ASSERT_TRUE(Click("Hud/Shop/Panel/Window/Skins/Red"));
    // The skin takes the whole 150 gems the test started with.
    EXPECT_EQ(Data().GemsCount, 0);
    ASSERT_NE(view->BodyRenderer(), nullptr);
    EXPECT_EQ(view->BodyRenderer()->material()->assetPath(), "materials/SkinRed");
}

}  // namespace

namespace {

class HudAuthoringTest : public support::HudFixture {
protected:
    // Runs the named authoring command of `component`; false when it offers no such command.
    static bool Run(engine::Component& component, const std::string& name) {
        engine::AuthoringCommandList commands;
        component.AuthoringCommands(commands);
        // Runs the first command of that name without arguments. An empty result counts as
        // success, so both an unknown name and a command that returns something give false.
        for (const auto& command : commands)
            if (command.name == name) return command.run({}).empty();
        return false;
    }
};

TEST_F(HudAuthoringTest, TheTutorialCaptionAndTheBannerCanBePlayedFromTheInspector) {
    StartAt("Level 1");
    EXPECT_TRUE(Run(*hud, "ShowTutorial"));
    EXPECT_TRUE(Shown("Hud/Tutorial"));
    // The component sits on the parent object, while the part that appears and disappears is its
    // child "Banner".
    auto* banner = ui.Find("Hud/NoInternet")->GetComponent<InternetConnectionView>();
    EXPECT_TRUE(Run(*banner, "ShowText"));
    EXPECT_TRUE(Shown("Hud/NoInternet/Banner"));
}

}  // namespace
