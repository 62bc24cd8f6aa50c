#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/obstacles/cannon/Cannon.h"
#include "game/level/obstacles/cannon/CannonCore.h"
#include "game/level/obstacles/cannon/CannonHeight.h"
#include "game/level/obstacles/cannon/CannonPool.h"
#include "tests/game/player/SandboxFixture.h"

namespace {

using Obstacles::Cannon::Cannon;
using Obstacles::Cannon::CannonCore;
using Obstacles::Cannon::CannonHeight;
using Obstacles::Cannon::CannonPool;

// The real cannon template on the sandbox's start, across the road at `CannonZ`.
class CannonTest : public support::SandboxFixture {
protected:
    static constexpr float CannonZ = 2.0f;

    void SetUp() override {
        SandboxFixture::SetUp();
        // Out of the line of fire until a test puts a character into it.
        player->transform().SetPosition({-1.0f, 0, -4.0f});
        // The balls' whole way is followed here: with no camera to tell what is out of view,
        // no ball is called back early (the tests of that show the camera again).
        camera = engine::Camera::Main(t.engine());
        if (camera) camera->SetMain(false);
    }

    // A cannon laid out on a side at a height, as the level tool leaves it.
    engine::GameObject* PlaceCannon(bool right, float height) {
        engine::GameObject* root = Spawn("Cannon", {0, 0, CannonZ});
        auto* layout = root->GetComponent<CannonHeight>();
        layout->SetRight(right);
        layout->SetHeight(height);
        layout->OnValidate();
        gun = root->transform().Find("Gun");
        cannon = gun->gameObject().GetComponent<Cannon>();
        pool = gun->gameObject().GetComponent<CannonPool>();
        return root;
    }
    int ActiveCores() const {
        int active = 0;
        for (const auto& core : pool->CannonCores()) active += core->gameObject().activeSelf();
        return active;
    }
    // Stands a character still in the middle of the road, in the line of fire.
    void StandInTheLine(engine::GameObject& character) {
        character.transform().SetPosition({0, 0, CannonZ});
        if (auto* body = character.GetComponent<engine::Rigidbody>()) body->SetVelocity({0, 0, 0});
    }
    bool TickUntilFall(const support::LevelEventLog& log, float seconds) {
        for (float waited = 0; waited < seconds && log.Falls == 0;
             waited += support::TestEngine::FrameTime)
            t.Tick();
        return log.Falls > 0;
    }

    engine::Transform* gun = nullptr;
    Cannon* cannon = nullptr;
    CannonPool* pool = nullptr;
    engine::Camera* camera = nullptr;
};

struct LayoutCase {
    bool right;
    float height;
};

class CannonLayoutTest : public CannonTest, public ::testing::WithParamInterface<LayoutCase> {};

// Flipping the side mirrors the whole cannon through the road's middle line: it still stands
// off the road, on its podium, and fires across the road towards the other side.
TEST_P(CannonLayoutTest, TheCannonSitsOnItsPodiumOffTheRoadAndFiresAcrossIt) {
    const LayoutCase c = GetParam();
    engine::GameObject* root = PlaceCannon(c.right, c.height);
    const float side = c.right ? 1.0f : -1.0f;

    EXPECT_NEAR(root->transform().forward().z, side, 1e-4f) << "faces (0, 0, 0) or (0, -180, 0)";
    EXPECT_FLOAT_EQ(root->transform().Find("Podium")->localScale().y, c.height);
    const engine::Vector3 top = root->transform().Find("Podium/Top")->position();
    EXPECT_NEAR(top.y, c.height, 1e-4f);
    EXPECT_NEAR(glm::length(gun->position() - top), 0.0f, 1e-4f) << "the cannon sits on top";
    EXPECT_GT(gun->position().x * side, 2.2f) << "beside the road, past its rail";

    // A ball taken from the pool waits at the muzzle, aimed across the road.
    CannonCore* probe = pool->GetCore();
    ASSERT_NE(probe, nullptr);
    const engine::Vector3 muzzle = pool->CorePosition()->position();
    const engine::Vector3 target = pool->GetFirePosition(*probe, Cannon::_fireDistance);
    EXPECT_NEAR(target.x, muzzle.x - side * Cannon::_fireDistance, 1e-3f);
    EXPECT_NEAR(target.y, muzzle.y, 1e-3f);
    EXPECT_NEAR(target.z, CannonZ, 1e-3f);

    t.Tick();
    ASSERT_EQ(ActiveCores(), 2) << "the first shot leaves at once, with the next ball";
    CannonCore* core = pool->CannonCores()[1].Get();
    t.TickSeconds(0.3f);
    EXPECT_LT(core->transform().position().x * side, muzzle.x * side - 2.0f)
        << "the ball flies towards the far side of the road";
    EXPECT_NEAR(core->transform().position().y, muzzle.y, 1e-3f) << "in a straight line";
}

INSTANTIATE_TEST_SUITE_P(BothSides, CannonLayoutTest,
                         ::testing::Values(LayoutCase{true, 1.0f}, LayoutCase{false, 1.0f},
                                           LayoutCase{true, 1.8f}, LayoutCase{false, 0.4f}));

TEST_F(CannonTest, EveryShotWhileAllBallsAreOutAddsOneAndLandedBallsAreFiredAgain) {
    PlaceCannon(true, 1.0f);
    const int authored = static_cast<int>(pool->CannonCores().size());
    const float every = cannon->TimeBetweenShots();
    const float flight = Cannon::_fireDistance / cannon->SpeedFire();
    ASSERT_EQ(authored, 4);
    ASSERT_GT(flight, every * (authored + 2)) << "the authored rhythm outruns the pool";

    // Shots at 0, every, 2 every, ...: the authored balls first, then one copy per shot.
    t.TickSeconds(every * (authored + 1) + 0.05f);
    EXPECT_EQ(static_cast<int>(pool->CannonCores().size()), authored + 2);
    EXPECT_EQ(ActiveCores(), authored + 2);

    // The first ball lands at the end of its flight: switched off, back in the pool, where
    // it is the next one fired (the pool stops growing once balls come back as fast as
    // they go).
    CannonCore* first = pool->CannonCores().front().Get();
    const engine::Vector3 muzzle = pool->CorePosition()->position();
    t.TickSeconds(flight - every * (authored + 1) + 0.02f);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_NEAR(first->transform().position().x, muzzle.x - Cannon::_fireDistance, 0.05f);
    const std::size_t grown = pool->CannonCores().size();
    t.TickSeconds(flight);
    EXPECT_EQ(pool->CannonCores().size(), grown);
    EXPECT_NEAR(static_cast<float>(grown), std::ceil(flight / every) + 1.0f, 1.0f);
}

// Whoever stands in the line of fire is knocked down: the player's character and the boss.
class CannonKnockDownTest : public CannonTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CannonKnockDownTest, ABallKnocksTheCharacterOffOnceAndTheCannonFallsSilent) {
    const std::string who = GetParam();
    engine::GameObject* character = player;
    if (who == "Boss") character = Spawn("Boss", {0, 0, CannonZ});
    ASSERT_NE(character, nullptr);
    PlaceCannon(true, 0.2f);
    StandInTheLine(*character);
    support::LevelEventLog log;

    ASSERT_TRUE(TickUntilFall(log, 2.0f));
    EXPECT_EQ(log.Falls, 1);
    EXPECT_FALSE(cannon->IsFiring());
    auto* movement = character->GetComponent<Player::PlayerMovement>();
    EXPECT_FALSE(movement->CanMove());
    EXPECT_EQ(character->GetComponent<engine::Rigidbody>()->constraints(),
              engine::RigidbodyConstraints::None)
        << "freed to tumble";
    // Slow enough to be followed from frame to frame, fast enough to clear the road.
    const float vx = character->GetComponent<engine::Rigidbody>()->velocity().x;
    EXPECT_LT(vx, -4.0f) << "thrown away from the cannon's side";
    EXPECT_GT(vx, -15.0f) << "a knock-off arc, not a vanishing act";
    int loose = 0;
    for (const auto& core : pool->CannonCores()) loose += core->IsLoose();
    EXPECT_EQ(loose, 1) << "the ball that hit is loose and out of the pool";
    const int shots = static_cast<int>(pool->CannonCores().size());

    t.TickSeconds(1.0f);
    const engine::Vector3 at = character->transform().position();
    EXPECT_LT(at.x, -2.5f) << "off the road";
    EXPECT_GT(at.x, -12.0f) << "still in view";
    EXPECT_LT(at.y, -0.5f) << "dropping beside it";
    t.TickSeconds(1.0f);
    EXPECT_EQ(static_cast<int>(pool->CannonCores().size()), shots) << "no more shots";
    EXPECT_EQ(log.Falls, 1);
}

INSTANTIATE_TEST_SUITE_P(Characters, CannonKnockDownTest, ::testing::Values("Player", "Boss"));

TEST_F(CannonTest, ASecondBallOnlyComesLooseAndABallCopiedByThePoolHitsLikeTheOthers) {
    PlaceCannon(true, 0.2f);
    support::LevelEventLog log;
    // Until every authored ball is in the air, the character keeps out of the line.
    t.TickSeconds(cannon->TimeBetweenShots() * 4 + 0.1f);
    ASSERT_GT(pool->CannonCores().size(), 4u);
    StandInTheLine(*player);
    ASSERT_TRUE(TickUntilFall(log, 2.0f));
    int hitIndex = -1;
    for (std::size_t i = 0; i < pool->CannonCores().size(); ++i)
        if (pool->CannonCores()[i]->IsLoose()) hitIndex = static_cast<int>(i);
    EXPECT_GE(hitIndex, 4) << "a copy made by the pool knocked the character down";

    // Stood still in front of a ball still in the air: it comes loose, nobody falls again.
    CannonCore* flying = nullptr;
    for (const auto& core : pool->CannonCores())
        if (core->IsFlying() && core->transform().position().x > -60.0f) flying = core.Get();
    ASSERT_NE(flying, nullptr);
    const engine::Vector3 at = flying->transform().position();
    player->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 0});
    player->transform().SetPosition({at.x - 1.5f, at.y - 0.8f, at.z});
    t.TickSeconds(0.3f);
    EXPECT_TRUE(flying->IsLoose());
    EXPECT_EQ(log.Falls, 1);
}

// The muzzle smoke goes with the shots: a puff for each, and none once a hit has silenced
// the cannon.
TEST_F(CannonTest, TheMuzzleSmokePuffsWithEachShotAndDiesDownWithTheCannon) {
    PlaceCannon(true, 0.2f);
    auto* smoke = gun->Find("Smoke")->gameObject().GetComponent<engine::ParticleSystem>();
    ASSERT_NE(smoke, nullptr);
    t.Tick();
    EXPECT_TRUE(smoke->IsAlive()) << "the first shot puffs";
    t.TickSeconds(cannon->TimeBetweenShots() * 2.5f);
    EXPECT_TRUE(smoke->IsAlive()) << "and so does every shot after it";

    support::LevelEventLog log;
    StandInTheLine(*player);
    ASSERT_TRUE(TickUntilFall(log, 2.0f));
    t.TickSeconds(1.0f);
    EXPECT_FALSE(smoke->IsAlive()) << "a silent cannon does not smoke";
    t.TickSeconds(cannon->TimeBetweenShots() * 3);
    EXPECT_FALSE(smoke->IsAlive());
}

struct DirectionCase {
    float sourceX;
    float characterYaw;
    engine::Vector3 expected;
};

class CannonDirectionTest : public ::testing::TestWithParam<DirectionCase> {};

// Along the character's own right axis, away from the source's side; from the middle line
// the throw goes to the character's right.
TEST_P(CannonDirectionTest, TheThrowGoesAlongTheCharacterRightAxisAwayFromTheSource) {
    const DirectionCase c = GetParam();
    support::TestEngine t;
    auto* source = t->CreateGameObject("Source");
    source->transform().SetPosition({c.sourceX, 1, 0});
    auto* character = t->CreateGameObject("Character");
    character->transform().SetEulerAngles({0, c.characterYaw, 0});
    const engine::Vector3 d = Cannon::GetDirection(source->transform(), character->transform());
    EXPECT_NEAR(d.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(d.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(d.z, c.expected.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, CannonDirectionTest,
    ::testing::Values(DirectionCase{3.0f, 0.0f, {-1, 0, 0}}, DirectionCase{-3.0f, 0.0f, {1, 0, 0}},
                      DirectionCase{0.0f, 0.0f, {1, 0, 0}},
                      // Turned back towards the camera (at the finish), its right is -x.
                      DirectionCase{3.0f, 180.0f, {1, 0, 0}},
                      DirectionCase{0.5f, 90.0f, {0, 0, 1}}));

// A ball that has crossed the road and left the view goes back to the pool; one on its
// way to the road, or still in view, flies on.
TEST_F(CannonTest, ABallIsCalledBackOnlyOnceItHasLeftTheRunnersAndTheView) {
    ASSERT_NE(camera, nullptr);
    camera->SetMain(true);
    PlaceCannon(true, 1.0f);
    CannonCore* first = nullptr;
    for (int frame = 0; frame < 3 && !first; ++frame) {
        t.Tick();
        for (const auto& core : pool->CannonCores())
            if (core->IsFlying()) first = core.Get();
    }
    ASSERT_NE(first, nullptr);
    const float flight = Cannon::_fireDistance / cannon->SpeedFire();
    bool recalledInView = false;
    float recalledAt = -1.0f;
    for (float waited = 0; waited < flight && recalledAt < 0;
         waited += support::TestEngine::FrameTime) {
        const engine::Vector3 at = first->transform().position();
        const bool outOfView = Cannon::OutOfView(*camera, at);
        const bool pastRunner = at.x < player->transform().position().x - Cannon::RecallPastRunners;
        t.Tick();
        if (!first->gameObject().activeSelf()) {
            recalledAt = waited;
            recalledInView = !(outOfView && pastRunner);
        }
    }
    ASSERT_GE(recalledAt, 0.0f) << "the ball went back to the pool";
    EXPECT_LT(recalledAt, flight / 2) << "long before the end of its flight";
    EXPECT_FALSE(recalledInView);
    EXPECT_FALSE(first->IsFlying());
}

TEST_F(CannonTest, OutOfViewMeansBeyondTheEdgeOfASquareViewOrBehindTheCamera) {
    auto* object = t->CreateGameObject("Eye");
    auto* eye = object->AddComponent<engine::Camera>();
    eye->SetMain(false);
    eye->SetFieldOfView(60.0f);
    struct Case {
        const char* what;
        engine::Vector3 at;
        bool out;
    } cases[] = {
        {"straight ahead", {0, 0, 20}, false},
        {"at the side edge", {20 * std::tan(0.5236f), 0, 20}, false},
        {"just past the side edge", {20 * std::tan(0.5236f) + 1.0f, 0, 20}, false},
        {"well past the side edge", {20 * std::tan(0.5236f) + 4.0f, 0, 20}, true},
        {"well past the other side", {-(20 * std::tan(0.5236f) + 4.0f), 0, 20}, true},
        {"well above", {0, 20 * std::tan(0.5236f) + 4.0f, 20}, true},
        {"beside the camera", {1.0f, 0, 0}, false},
        {"well behind", {0, 0, -(Cannon::OutsideView + 1.0f)}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Cannon::OutOfView(*eye, c.at), c.out) << c.what;
}

}  // namespace
