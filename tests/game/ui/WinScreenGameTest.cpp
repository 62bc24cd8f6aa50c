/*
 * Checks the arrow game of the win screen at two levels. The zone tests call the static ValueAt
 * with hand-made zones, where x and y are the left and right edge and z the value. The ArrowTest
 * cases start "Level 1" through the HUD fixture, show the win screen and tick fixed frames, then
 * read the arrow's position and the button's caption from the scene. Showing the screen must come
 * before ticking, since the arrow rests at 0 until then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/ui/win/WinScreen.h"
#include "game/ui/win/WinScreenGame.h"
#include "tests/game/ui/HudFixture.h"

namespace {

using ArrowGame = WinScreenGame::WinScreenGame;

struct ZoneCase {
    float x;
    float value;
};

class ZoneValueTest : public ::testing::TestWithParam<ZoneCase> {};

// The value at -100 comes from the first zone and the next float above it from the second, so a
// shared edge belongs to the zone on its left. Outside all zones the value is 0.
TEST_P(ZoneValueTest, TheFirstZoneHoldsItsLeftEdgeTheOthersOnlyTheirRight) {
    const std::vector<engine::Vector3> zones = {{-300, -100, 2}, {-100, 100, 3}, {100, 300, 2}};
    EXPECT_FLOAT_EQ(ArrowGame::ValueAt(GetParam().x, zones), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Edges, ZoneValueTest,
                         ::testing::Values(ZoneCase{-300, 2}, ZoneCase{-100, 2},
                                           ZoneCase{std::nextafter(-100.0f, 0.0f), 3},
                                           ZoneCase{0, 3}, ZoneCase{100, 3}, ZoneCase{300, 2},
                                           ZoneCase{301, 0}, ZoneCase{-301, 0}));

TEST(ZoneValue, WhereZonesOverlapTheLaterOneWins) {
    const std::vector<engine::Vector3> zones = {{-100, 100, 2}, {0, 200, 1.5f}};
    // 50 lies in both zones and takes the second one's 1.5, though the first is worth more; -50
    // lies in the first alone.
    EXPECT_FLOAT_EQ(ArrowGame::ValueAt(50, zones), 1.5f);
    EXPECT_FLOAT_EQ(ArrowGame::ValueAt(-50, zones), 2.0f);
}

// The arrow game of the real win screen: zones from -300 to 300, one second a sweep.
class ArrowTest : public support::HudFixture {
protected:
    // The base SetUp has to run first, as StartAt and hud depend on the fixture. A failed ASSERT
    // here makes gtest skip the test body, so the tests use screen and game without null checks.
    void SetUp() override {
        HudFixture::SetUp();
        StartAt("Level 1");
        screen = hud->WinScreen();
        ASSERT_NE(screen, nullptr);
        game = screen->ScreenGame();
        ASSERT_NE(game, nullptr);
        ASSERT_FLOAT_EQ(game->PartsOfScale().front().x, -300.0f);
        ASSERT_FLOAT_EQ(game->PartsOfScale().back().y, 300.0f);
    }
    float ArrowX() {
        return ui.Find("Hud/WinScreen/ScreenGame/Arrow")->transform().localPosition().x;
    }
    std::string Caption() { return TextAt("Hud/WinScreen/CollectButton/Text"); }

    ::WinScreenGame::WinScreen* screen = nullptr;
    ArrowGame* game = nullptr;
};

// The first sweep covers 300 units, from 0 to -300, and the later ones 600, yet each takes one
// second: the duration is fixed and the speed varies.
TEST_F(ArrowTest, EachSweepTakesItsDurationWhereverTheArrowStarts) {
    ASSERT_NEAR(ArrowX(), 0.0f, 0.01f);
    hud->ShowWinScreen(100);
    // The sweep's first step runs inside the start, and the frame that ends a sweep already
    // takes the first step of the next: within one frame's travel (600 units / 60 frames).
    constexpr float OneFrame = 600.0f / 60.0f + 0.5f;
    t.TickSeconds(1.0f);
    EXPECT_NEAR(ArrowX(), -300.0f, OneFrame);
    t.TickSeconds(1.0f);
    EXPECT_NEAR(ArrowX(), 300.0f, OneFrame);
    t.TickSeconds(1.0f);
    EXPECT_NEAR(ArrowX(), -300.0f, OneFrame);
}

TEST_F(ArrowTest, StoppingBeforeAnySweepDoesNothing) {
    game->StopArrow();
    t.Tick(5);
    EXPECT_FALSE(game->IsSweeping());
    EXPECT_NEAR(ArrowX(), 0.0f, 0.01f);
}

TEST_F(ArrowTest, TheCollectCaptionFollowsTheArrowUntilCollectStopsIt) {
    hud->ShowWinScreen(100);
    t.Tick();
    EXPECT_EQ(Caption(), "Collect! x5");
    t.TickSeconds(0.3f);  // past -60: the zone worth 3
    EXPECT_EQ(Caption(), "Collect! x3");

    ASSERT_TRUE(Click("Hud/WinScreen/CollectButton"));
    EXPECT_FALSE(game->IsSweeping());
    const float stoppedAt = ArrowX();
    const std::string caption = Caption();
    t.TickSeconds(1.0f);
    EXPECT_FLOAT_EQ(ArrowX(), stoppedAt);
    EXPECT_EQ(Caption(), caption);
}

TEST_F(ArrowTest, ShowingTheScreenAgainRunsOneSweepOnly) {
    hud->ShowWinScreen(100);
    t.TickSeconds(0.5f);
    hud->ShowWinScreen(100);
    // Read after the second show, because starting a sweep already moves the arrow one step. The
    // expected place is then a quarter of the way from here to -300.
    const float from = ArrowX();
    t.TickSeconds(0.25f);
    // One sweep covers its 450 remaining units in 1 s; two would fight over the arrow.
    EXPECT_NEAR(ArrowX(), from + (-300.0f - from) * 0.25f, 1.0f);
}

}  // namespace
