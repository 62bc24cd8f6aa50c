/*
 * Checks that a fan lifts a running character by an amount set with the size slider, does so on
 * one pass only, and ignores bodies that have no movement component. The fixture places one fan
 * ahead of the player; the tests then set the slider, tick the engine and judge the wind by the
 * peak height of the feet and by the number of wind sounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/obstacles/fan/Fan.h"
#include "tests/game/level/obstacles/ObstacleFixture.h"

namespace {

using Obstacles::Fan;

constexpr float FanZ = 7.0f;

class FanTest : public support::ObstacleFixture {
protected:
    void SetUp() override {
        ObstacleFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it has to be tested
        // here before anything is spawned.
        if (HasFatalFailure()) return;
        CountSounds();
        fan = SpawnFor<Fan>("Fan", {0, 0, FanZ});
        ASSERT_NE(fan, nullptr);
    }
    // The highest the character's feet get over `seconds`.
    float Peak(float seconds) {
        // Starts from the present height, so the result is never below it. Ticks are counted at 60
        // a second: 2.5 seconds makes 150.
        float peak = PlayerY();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            t.Tick();
            peak = std::max(peak, PlayerY());
        }
        return peak;
    }

    Fan* fan = nullptr;
};

// A bound that does not matter is set out of reach: 100 as a maximum for the small sizes, -1 as a
// minimum for full size.
struct LiftCase {
    const char* name;
    float setting;
    float minPeak;
    float maxPeak;
};

class FanLiftTest : public FanTest, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(FanLiftTest, TheLiftShrinksWithTheSizeSetting) {
    DragSlider(GetParam().setting);
    const float peak = Peak(2.5f);
    EXPECT_GE(peak, GetParam().minPeak);
    EXPECT_LE(peak, GetParam().maxPeak);
    EXPECT_EQ(SoundsPlayed("FanWind"), 1);
}

INSTANTIATE_TEST_SUITE_P(Settings, FanLiftTest,
                         ::testing::Values(LiftCase{"Smallest", 0.0f, 2.5f, 100.0f},
                                           LiftCase{"Small", 0.25f, 1.0f, 100.0f},
                                           LiftCase{"FullSize", 1.0f, -1.0f, 0.05f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FanTest, AFanBlowsOnlyOnTheFirstPassAndIsSilentAfterwards) {
    DragSlider(0.0f);
    ASSERT_GT(Peak(3.0f), 1.0f);
    ASSERT_TRUE(fan->IsInert());
    // Back to four units before the fan, so that the character runs through the same wind again.
    Place({0, 0, FanZ - 4.0f});
    EXPECT_LT(Peak(1.5f), 0.1f) << "a spent fan lifts nobody";
    EXPECT_EQ(SoundsPlayed("FanWind"), 1);
}

TEST_F(FanTest, ASecondCharacterEnteringWhileTheFirstIsInsideTakesTheWindOver) {
    // A second runner waits inside the wind's reach, held at the road, until the first is
    // in the wind too.
    engine::GameObject* second = Spawn("Player", {0, 0, FanZ + 1.4f});
    ASSERT_NE(second, nullptr);
    auto* secondMove = second->GetComponent<Player::PlayerMovement>();
    auto* secondBody = second->GetComponent<engine::Rigidbody>();
    // The flag is added to the constraints already set. Without it the waiting runner would be
    // lifted before the player arrives.
    secondBody->SetConstraints(secondBody->constraints() |
                               engine::RigidbodyConstraints::FreezePositionY);
    t.Tick(3);
    ASSERT_EQ(SoundsPlayed("FanWind"), 1) << "the waiting runner entered first";
    DragSlider(0.0f);
    secondMove->StopMove();
    for (int i = 0; i < 120 && PlayerZ() < FanZ - 1.0f; ++i) t.Tick();
    ASSERT_EQ(SoundsPlayed("FanWind"), 2) << "each entry plays the wind";
    // The player's character entered last: the wind now lifts it, the other stays held.
    secondBody->SetConstraints(secondBody->constraints() &
                               ~engine::RigidbodyConstraints::FreezePositionY);
    EXPECT_GT(Peak(1.0f), 1.0f);
    EXPECT_LT(second->transform().position().y, 0.2f);
}

TEST_F(FanTest, ABodyWithoutMovementIsNotBlown) {
    auto* crate = t->CreateGameObject("Crate");
    crate->transform().SetPosition({0, 0.5f, FanZ});
    crate->AddComponent<engine::Rigidbody>();
    crate->AddComponent<engine::BoxCollider>();
    t.TickSeconds(1.0f);
    EXPECT_LT(crate->transform().position().y, 0.6f);
    EXPECT_EQ(SoundsPlayed("FanWind"), 0);
    EXPECT_FALSE(fan->IsInert());
}

}  // namespace
