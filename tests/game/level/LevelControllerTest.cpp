/*
 * Checks the arithmetic for passes through the level list and for gem payments, then plays out the
 * end of levels through the real interface. The parameterized tests call static functions of
 * LevelController; the others start a level with StartAt, raise the static finish or fall event,
 * press buttons and read the progress. An outcome only shows its screen, while payment and the
 * next level number come when the level is left, so checks are placed on both sides of that step.
 */
#include <gtest/gtest.h>

#include "engine/core/Format.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Button.h"
#include "game/level/Finish.h"
#include "game/level/LevelController.h"
#include "game/level/obstacles/beam/Beam.h"
#include "game/toolkit/facade/Orlix.h"
#include "game/ui/lose/LoseScreen.h"
#include "game/ui/win/WinScreen.h"
#include "game/ui/win/WinScreenGame.h"
#include "tests/game/ui/HudFixture.h"

namespace {

using Level::LevelController;
using Player::TypeCharacter;

// The level number starts at 1 and keeps counting past the end of the list, while count is the
// length of the list.
struct CycleCase {
    int levelNumber;
    int count;
    int cycle;
};

class CycleTest : public ::testing::TestWithParam<CycleCase> {};

TEST_P(CycleTest, CountsThePassesThroughTheLevelList) {
    EXPECT_EQ(LevelController::CycleNumber(GetParam().levelNumber, GetParam().count),
              GetParam().cycle);
}

// All cases fit (number - 1) / count + 1 in whole division. Number 10 of ten gives 9 / 10 + 1 = 1
// and 11 gives 10 / 10 + 1 = 2, so the last level still belongs to its own pass; 7 with three
// levels gives 6 / 3 + 1 = 3.
INSTANTIATE_TEST_SUITE_P(TenLevels, CycleTest,
                         ::testing::Values(CycleCase{1, 10, 1}, CycleCase{10, 10, 1},
                                           CycleCase{11, 10, 2}, CycleCase{20, 10, 2},
                                           CycleCase{21, 10, 3}, CycleCase{7, 3, 3},
                                           CycleCase{1, 1, 1}));

struct GemsCase {
    float multiplier;
    int gems;
    int paid;
};

class MultipliedGemsTest : public ::testing::TestWithParam<GemsCase> {};

TEST_P(MultipliedGemsTest, TruncatesTowardZero) {
    EXPECT_EQ(LevelController::MultipliedGems(GetParam().multiplier, GetParam().gems),
              GetParam().paid);
}

INSTANTIATE_TEST_SUITE_P(Cases, MultipliedGemsTest,
                         ::testing::Values(GemsCase{2, 100, 200}, GemsCase{1.5f, 75, 112},
                                           GemsCase{5, 100, 500}, GemsCase{0, 100, 0},
                                           GemsCase{1.5f, -75, -112}));

class LevelOutcomeTest : public support::HudFixture {
protected:
    WinScreenGame::WinScreen* Win() { return hud->WinScreen(); }
    LoseScreenGame::LoseScreen* Lose() { return hud->LoseScreen(); }
};

TEST_F(LevelOutcomeTest, TheStartWritesTheLevelsPlaceInTheList) {
    engine::LogCapture log;
    // The number 5 differs from the place of Level 2, so an index worked out from the number would
    // not read 2.
    StartAt("Level 2", 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Level index: 2"));
}

TEST_F(LevelOutcomeTest, ABossAtTheFinishLosesTheLevel) {
    StartAt("Level 1");
    // The event is raised directly, so no character has to run to the line.
    Level::Finish::FinishHasBeenCrossedInvoke(TypeCharacter::Boss);
    EXPECT_TRUE(Shown("Hud/LoseScreen"));
    EXPECT_FALSE(Shown("Hud/WinScreen"));
    EXPECT_FALSE(Shown("Hud/SoundSetting"));
}

TEST_F(LevelOutcomeTest, TheFirstOutcomeDecidesAndALaterFallChangesNothing) {
    StartAt("Level 1");
    Level::Finish::FinishHasBeenCrossedInvoke(TypeCharacter::Player);
    ASSERT_TRUE(Shown("Hud/WinScreen"));
    Obstacles::Beam::Beam::CharacterFellInvoke();
    Obstacles::Beam::Beam::CharacterFellInvoke();
    EXPECT_TRUE(Shown("Hud/WinScreen"));
    EXPECT_FALSE(Shown("Hud/LoseScreen"));
    // A hidden screen is not enough: a listener here would mean the level had also bound itself to
    // the lost outcome.
    EXPECT_EQ(Lose()->RetryButton()->onClick().runtimeListenerCount(), 0u);
}

TEST_F(LevelOutcomeTest, LeavingTwiceBeforeTheNextSceneArrivesPaysOnce) {
    StartAt("Level 1", 4, 10);
    Level::Finish::FinishHasBeenCrossedInvoke(TypeCharacter::Player);
    // The event is invoked twice with no frame between, so the next scene cannot arrive and remove
    // the binding first.
    Win()->NoThanksButton()->onClick().Invoke();
    Win()->NoThanksButton()->onClick().Invoke();
    // 10 gems plus a reward of 100 make 110; a second payment would make 210, and the number would
    // be 6.
    EXPECT_EQ(Data().GemsCount, 110);
    EXPECT_EQ(Data().LevelNumber, 5);
    EXPECT_EQ(Data().Level, "Level 2");
    // The search is on the stored text, so it also depends on these three fields being written
    // next to each other in this order.
    EXPECT_NE(t->prefs()
                  .GetString("Progress")
                  .find("\"Level\":\"Level 2\",\"LevelNumber\":5,\"GemsCount\":110"),
              std::string::npos)
        << "saved before the next scene loads";
}

TEST_F(LevelOutcomeTest, LeavingRemovesTheLevelsBindingsAndKeepsTheScreensOwnWiring) {
    StartAt("Level 1");
    auto* collect = Win()->CollectButton();
    Level::Finish::FinishHasBeenCrossedInvoke(TypeCharacter::Player);
    ASSERT_TRUE(Click("Hud/WinScreen/NoThanksButton"));
    ASSERT_TRUE(TickUntilScene("Level 2"));
    t.Tick(2);
    // The button outlives Level 1, so a binding that level had left behind would be counted here.
    const std::size_t own = collect->onClick().runtimeListenerCount();
    EXPECT_EQ(own, 1u) << "the screen's stop-arrow listener";

    Level::Finish::FinishHasBeenCrossedInvoke(TypeCharacter::Player);
    ASSERT_TRUE(Click("Hud/WinScreen/CollectButton"));
    EXPECT_FALSE(Win()->ScreenGame()->IsSweeping())
        << "collect still stops the arrow on the second level";
    // Level number 2 awards prizes: collect leads to the prize panel.
    ASSERT_TRUE(Click("Hud/WinViewPanel/Card/ClaimButton"));
    EXPECT_FALSE(Shown("Hud/WinViewPanel"));
    ASSERT_TRUE(TickUntilScene("Level 3"));
    t.Tick(2);
    // The same count after a second level shows that bindings do not pile up from level to level.
    EXPECT_EQ(collect->onClick().runtimeListenerCount(), own);
}

// With the facade's switch off a rewarded request grants its reward at once, so the gems
// are multiplied by exactly what the arrow showed when collect was pressed.
class CollectTest : public LevelOutcomeTest {
protected:
    // The switch is static and outlives the fixture; left off, it would change later tests in the
    // same process.
    void TearDown() override { Infrastructure::Orlix::ShowAd = true; }
};

TEST_F(CollectTest, TheRewardMultipliesByTheValueUnderTheStoppedArrowAndIsPaidOnLeaving) {
    StartAt("Level 1", 1, 5);
    Infrastructure::Orlix::ShowAd = false;
    Level::Finish::FinishHasBeenCrossedInvoke(TypeCharacter::Player);
    t.TickSeconds(0.4f);
    ASSERT_TRUE(Click("Hud/WinScreen/CollectButton"));
    // Read after the click, when the arrow stands still, so it is the value the reward was worked
    // out from.
    const float value = Win()->ScreenGame()->GetValue();
    ASSERT_GT(value, 0.0f);
    EXPECT_EQ(TextAt("Hud/WinScreen/CollectButton/Text"),
              "Collect! x" + engine::FormatShortest(value));
    // If the arrow stopped at 2, the label would read +200 and leaving would bring the 5 gems to
    // 205.
    const int paid = LevelController::MultipliedGems(value, 100);
    EXPECT_EQ(TextAt("Hud/WinScreen/Reward/CountGems"), "+" + std::to_string(paid));
    EXPECT_EQ(Data().GemsCount, 5) << "nothing is paid before the level is left";
    ASSERT_TRUE(Click("Hud/WinScreen/NextButton"));
    EXPECT_EQ(Data().GemsCount, 5 + paid);
    EXPECT_EQ(Data().LevelNumber, 2);
}

TEST_F(CollectTest, ASkippedPrizeLevelHandsOutItsPrizesWithoutPuttingThemOn) {
    // It is the level number 2 that makes this a prize level; the scene is still Level 1.
    StartAt("Level 1", 2);
    Infrastructure::Orlix::ShowAd = false;
    Obstacles::Beam::Beam::CharacterFellInvoke();
    ASSERT_TRUE(Click("Hud/LoseScreen/NextLevelButton"));
    EXPECT_FALSE(Shown("Hud/WinViewPanel")) << "a skipped level announces nothing";
    EXPECT_EQ(Data().GemsCount, 100);
    EXPECT_EQ(Data().LevelNumber, 3);
    // An owned item is stored as its own number in the slot of that number. The current items
    // staying at 0 shows that the prizes were not put on.
    EXPECT_EQ(Data().Skin.PurchasedItems[4], 4);
    EXPECT_EQ(Data().Hat.PurchasedItems[3], 3);
    EXPECT_EQ(Data().Skin.CurrentItem, 0);
    EXPECT_EQ(Data().Hat.CurrentItem, 0);
}

TEST_F(LevelOutcomeTest, RetryReloadsTheLevelAndChangesNothing) {
    StartAt("Level 2", 5, 30);
    Obstacles::Beam::Beam::CharacterFellInvoke();
    ASSERT_TRUE(Click("Hud/LoseScreen/RetryButton"));
    // Checked before a frame passes, so the screen must close within the click and not with the
    // reload.
    EXPECT_FALSE(Shown("Hud/LoseScreen"));
    t.Tick(3);
    EXPECT_EQ(t->scenes().GetActiveSceneName(), "Level 2");
    EXPECT_EQ(Data().GemsCount, 30);
    EXPECT_EQ(Data().LevelNumber, 5);
    EXPECT_EQ(Data().Level, "Level 2");
}

}  // namespace
