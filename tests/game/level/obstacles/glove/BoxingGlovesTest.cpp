/*
 * Checks the boxing glove's layout, its punching rhythm and what its first contact does to a
 * character. A test places the glove through PlaceGloves, which applies the layout and fills the
 * pointers the checks rely on, then advances time and reads positions, velocity and logged level
 * events. The layout tests keep the road clear, while the hit tests put a character in the way
 * before the glove exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/level/obstacles/glove/BoxingGloveHeight.h"
#include "game/level/obstacles/glove/BoxingGloves.h"
#include "tests/game/player/SandboxFixture.h"

namespace {

using Obstacles::BoxingGloves::BoxingGloveHeight;
using Obstacles::BoxingGloves::BoxingGloves;
using Player::TypeCharacter;

// The real glove template on the sandbox's start; the player's character waits behind it.
class BoxingGlovesTest : public support::SandboxFixture {
protected:
    static constexpr float GlovesZ = 1.0f;

    void SetUp() override {
        SandboxFixture::SetUp();
        player->transform().SetPosition({-1.0f, 0, -4.0f});
    }
    // Side and height take effect through OnValidate, so they are set first. Call this before
    // using `gloves` or `glove`, which are null until then.
    engine::GameObject* PlaceGloves(bool right, float height, bool bossLevel = false) {
        engine::GameObject* root = Spawn("BoxingGloves", {0, 0, GlovesZ});
        auto* layout = root->GetComponent<BoxingGloveHeight>();
        layout->SetRight(right);
        layout->SetHeight(height);
        layout->OnValidate();
        gloves = root->GetComponent<BoxingGloves>();
        gloves->SetIsBossLevel(bossLevel);
        glove = root->transform().Find("Arm/Glove");
        return root;
    }

    BoxingGloves* gloves = nullptr;
    engine::Transform* glove = nullptr;
};

struct GloveLayoutCase {
    bool right;
    float height;
};

class GloveLayoutTest : public BoxingGlovesTest,
                        public ::testing::WithParamInterface<GloveLayoutCase> {};

// Either side, the column is as tall as asked, the arm hangs a fixed distance under its top,
// and the punch reaches across the middle of the road, then draws back and comes again.
TEST_P(GloveLayoutTest, TheGlovePunchesFromItsColumnAcrossTheRoadAtItsRhythm) {
    const GloveLayoutCase c = GetParam();
    engine::GameObject* root = PlaceGloves(c.right, c.height);
    // Multiplying x by this sign lets one set of limits serve both sides: on the left, x = -2.5
    // becomes 2.5, and a punch towards positive x becomes negative.
    const float side = c.right ? 1.0f : -1.0f;
    EXPECT_NEAR(root->transform().forward().z, side, 1e-4f);
    EXPECT_FLOAT_EQ(root->transform().Find("Column")->localScale().y, c.height);
    engine::Transform* arm = root->transform().Find("Arm");
    EXPECT_NEAR(arm->localPosition().y, c.height - BoxingGloveHeight::_columnCylinderOffset, 1e-5f);
    EXPECT_GT(arm->position().x * side, 2.2f) << "the column stands beside the road";
    EXPECT_NEAR(glove->position().y, c.height - BoxingGloveHeight::_columnCylinderOffset, 1e-4f);

    const float rest = glove->position().x * side;
    EXPECT_GT(rest, 1.4f) << "at rest the glove keeps off the road's middle";
    t.TickSeconds(0.5f);
    EXPECT_TRUE(gloves->IsPunching());
    EXPECT_LT(glove->position().x * side, -0.8f) << "the first punch comes at once";
    t.TickSeconds(0.6f);
    EXPECT_NEAR(glove->position().x * side, rest, 0.05f) << "drawn back";
    // Brings the total to the hit interval plus 0.5 s, the same point in the second punch as the
    // first check had in the first. With an interval of 2 s: 0.5 + 0.6 + 1.4 = 2.5.
    t.TickSeconds(gloves->TimeBetweenHit() - 0.6f);
    EXPECT_LT(glove->position().x * side, -0.8f) << "and out again after the pause";
}

INSTANTIATE_TEST_SUITE_P(BothSides, GloveLayoutTest,
                         ::testing::Values(GloveLayoutCase{true, 2.0f},
                                           GloveLayoutCase{false, 2.0f},
                                           GloveLayoutCase{true, 3.1f},
                                           GloveLayoutCase{false, 2.6f}));

// What one contact should lead to. `falls` and `crossings` are compared with the event log,
// `stopped` with the loss of movement, and `thrown` selects the limits for speed and position. A
// character can be stopped without being thrown, as on a boss level.
struct HitCase {
    const char* name;
    const char* character;  // who stands in the glove's way
    bool bossLevel;
    int falls;
    std::vector<TypeCharacter> crossings;
    bool thrown;
    bool stopped;
};

class GloveHitTest : public BoxingGlovesTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(GloveHitTest, TheFirstBodyDisarmsTheGloveAndOnlyThePlayerIsHit) {
    const HitCase c = GetParam();
    engine::GameObject* character = player;
    // In the boss case the player stays where SetUp left it, behind the glove, so the boss is the
    // only one in the way.
    if (std::string(c.character) == "Boss") character = Spawn("Boss", {0, 0, GlovesZ});
    character->transform().SetPosition({0, 0, GlovesZ});
    auto* movement = character->GetComponent<Player::PlayerMovement>();
    // Running on the spot, so that a stop shows.
    movement->MoveForward();
    // Zero speed keeps the character in place while it still counts as able to move; otherwise
    // CanMove() could not show that the hit stopped it.
    movement->ChangeSpeed(0.0f);
    // Any speed left over would blur the sideways velocity measured after the hit.
    character->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 0});
    // Placed last because the first punch comes at once, so the character must already be standing
    // in its path.
    PlaceGloves(true, 2.5f, c.bossLevel);
    support::LevelEventLog log;

    t.TickSeconds(0.5f);
    EXPECT_FALSE(gloves->IsPunching()) << "disarmed by the first contact";
    EXPECT_EQ(log.Falls, c.falls);
    EXPECT_EQ(log.Crossings, c.crossings);
    EXPECT_EQ(!movement->CanMove(), c.stopped);
    const float vx = character->GetComponent<engine::Rigidbody>()->velocity().x;
    if (c.thrown) {
        // Slow enough to be followed from frame to frame, fast enough to clear the road.
        EXPECT_LT(vx, -4.0f) << "thrown off, away from the glove's side";
        EXPECT_GT(vx, -15.0f) << "a knock-off arc, not a vanishing act";
    } else {
        // The same -4 divides both branches, so a push from the moving glove cannot pass for a
        // throw.
        EXPECT_GT(vx, -4.0f) << "pushed at most by the glove itself";
    }
    // Now 1.1 s after the start, long enough for a thrown character to leave the road and begin to
    // drop.
    t.TickSeconds(0.6f);
    const engine::Vector3 at = character->transform().position();
    if (c.thrown) {
        EXPECT_LT(at.x, -2.5f) << "off the road";
        EXPECT_GT(at.x, -12.0f) << "still in view";
        EXPECT_LT(at.y, -0.5f) << "dropping beside it";
    } else {
        EXPECT_LT(std::abs(at.x), 2.0f) << "still on the road";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GloveHitTest,
    ::testing::Values(HitCase{"PlayerKnockedOff", "Player", false, 1, {}, true, true},
                      HitCase{"BossLevelHandsTheRaceToTheBoss",
                              "Player",
                              true,
                              0,
                              {TypeCharacter::Boss},
                              false,
                              true},
                      HitCase{"BossOnlyDisarmsIt", "Boss", false, 0, {}, false, false}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

}  // namespace
