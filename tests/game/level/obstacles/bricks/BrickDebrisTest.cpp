/*
 * Checks when broken bricks are removed or put to rest as the camera and the runner move on. The
 * first test feeds made-up positions and velocities to BrickDebris::OutOfSight; the others break a
 * real wall or figure and follow its bricks through weak references, which turn false once a brick
 * is destroyed. Those tests share BreakWall and Alive, except that the figure test starts its own
 * run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "game/level/obstacles/bricks/BrickDebris.h"
#include "game/level/obstacles/bricks/BrickWall.h"
#include "game/level/obstacles/plonko/Plonko.h"
#include "tests/game/level/obstacles/ObstacleFixture.h"

namespace {

using Obstacles::Brick_Wall::Brick;
using Obstacles::Brick_Wall::BrickDebris;
using Obstacles::Brick_Wall::BrickWall;

constexpr float WallZ = 6.0f;

// A camera at the origin looking along +z, tilted down as the level camera looks at the
// runner from behind and above.
class OutOfSightTest : public support::ObstacleFixture {
protected:
    // The camera is kept from being the main one, so the level's own camera keeps that role. A
    // positive pitch turns the view downwards.
    engine::Camera& Eye(float pitchDown) {
        auto* object = t->CreateGameObject("Eye");
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetMain(false);
        camera->SetFieldOfView(60.0f);
        object->transform().SetRotation(engine::math::Euler({pitchDown, 0, 0}));
        return *camera;
    }
};

TEST_F(OutOfSightTest, OnlyPiecesWellBehindOrFallingBelowTheViewAreOutOfSight) {
    // The positions behind the camera are offset from BehindCamera, so they stay on their side of
    // the limit if that constant changes. For the low ones the angle below the horizon and the
    // vertical speed matter: at {0, -30, 6} the piece is about 79° down, yet it counts as out of
    // sight only while it falls.
    struct Case {
        const char* what;
        engine::Vector3 position;
        engine::Vector3 velocity;
        bool out;
    } cases[] = {
        {"ahead on the road", {0, -5, 8}, {0, 0, 0}, false},
        {"beside the camera", {1, -2, 0}, {0, 0, 0}, false},
        {"just behind the camera", {0, 0, -(BrickDebris::BehindCamera - 0.5f)}, {0, 0, 0}, false},
        {"well behind the camera", {0, 0, -(BrickDebris::BehindCamera + 1.5f)}, {0, 0, 0}, true},
        {"well behind, flying", {0, 2, -(BrickDebris::BehindCamera + 2.0f)}, {0, 5, 3}, true},
        {"far below the view, falling", {0, -30, 6}, {0, -8, 0}, true},
        {"far below the view, at rest", {0, -30, 6}, {0, 0, 0}, false},
        {"far below the view, thrown up", {0, -30, 6}, {0, 4, 0}, false},
        {"just below the view, falling", {0, -5.0f, 2.5f}, {0, -8, 0}, false},
        {"far ahead and low, falling", {0, -20, 60}, {0, -8, 0}, false},
    };
    // Tilted 25° down: the view's bottom edge runs 55° below the horizon.
    const engine::Camera& eye = Eye(25.0f);
    // {0, -5, 2.5} lies about 63° down, a little past the 55° edge, and must still be kept, so
    // there is a margin below the view. {0, -20, 60} is low but only about 18° down, hence still
    // in view.
    for (const Case& c : cases)
        EXPECT_EQ(BrickDebris::OutOfSight(eye, c.position, c.velocity), c.out) << c.what;
}

class BrickDebrisTest : public support::ObstacleFixture {
protected:
    // The character breaks the wall at full size and runs on.
    BrickWall* BreakWall() {
        // Returns null if the wall could not be spawned. The wait ends after 120 ticks even if the
        // wall still stands, so callers check IsDestroyed themselves before relying on the break.
        BrickWall* wall = SpawnFor<BrickWall>("BrickWall", {0, 0, WallZ});
        if (!wall) return nullptr;
        PinScale(2.2f);
        Run();
        for (int i = 0; i < 120 && !wall->IsDestroyed(); ++i) t.Tick();
        return wall;
    }
    static int Alive(const std::vector<engine::Ref<Brick>>& bricks) {
        int n = 0;
        for (const auto& b : bricks)
            if (b) ++n;
        return n;
    }
};

TEST_F(BrickDebrisTest, BricksNearTheCharacterKeepFallingAfterTheBreak) {
    BrickWall* wall = BreakWall();
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(wall->IsDestroyed());
    // A copy of the list, whose weak references can be counted later whatever has happened to the
    // bricks.
    const auto bricks = wall->Bricks();
    t.TickSeconds(0.3f);
    EXPECT_EQ(Alive(bricks), static_cast<int>(bricks.size())) << "nothing goes while in view";
    int falling = 0, settled = 0;
    for (const auto& b : bricks) {
        if (!b) continue;
        // Settled bricks are kinematic, so both counts together show that none has been put to
        // rest this early.
        if (!b->Body()->isKinematic()) ++falling;
        if (b->IsSettled()) ++settled;
    }
    EXPECT_EQ(falling, static_cast<int>(bricks.size())) << "every brick is still in the physics";
    EXPECT_EQ(settled, 0);
}

TEST_F(BrickDebrisTest, RubbleTheCameraHasLeftFarBehindIsGoneBeforeItsTime) {
    BrickWall* wall = BreakWall();
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(wall->IsDestroyed());
    const auto bricks = wall->Bricks();
    // The runner reaches the finish (z 40) and the camera stays with it, 25 m past the wall.
    t.TickSeconds(7.0f);
    // Seven seconds after the break is short of a brick's ten-second life, so bricks missing here
    // were removed for being out of sight.
    EXPECT_LT(Alive(bricks), static_cast<int>(bricks.size()) / 2)
        << "the rubble went well before the ten seconds of a brick";
}

TEST_F(BrickDebrisTest, ABrickInViewIsNeverTakenOut) {
    BrickWall* wall = BreakWall();
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(wall->IsDestroyed());
    const auto bricks = wall->Bricks();
    std::vector<engine::Vector3> last(bricks.size());
    std::vector<engine::Vector3> lastVelocity(bricks.size());
    int gone = 0;
    // Six seconds of frames, less than the ten a brick lasts, so a brick that vanishes in this
    // loop has not simply run out of time.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        const engine::Camera* camera = engine::Camera::Main(t.engine());
        ASSERT_NE(camera, nullptr);
        for (std::size_t i = 0; i < bricks.size(); ++i)
            if (bricks[i]) {
                // Recorded before the tick, because a brick removed during it no longer has a body
                // to ask. The camera's pose is taken at the same moment, so both belong to the
                // same frame.
                last[i] = bricks[i]->Body()->position();
                lastVelocity[i] = bricks[i]->Body()->velocity();
            }
        const engine::Vector3 eye = camera->transform().position();
        const engine::Vector3 forward = camera->transform().forward();
        const engine::Vector3 up = camera->transform().up();
        std::vector<bool> alive(bricks.size());
        for (std::size_t i = 0; i < bricks.size(); ++i) alive[i] = bricks[i].IsAlive();
        t.Tick();
        for (std::size_t i = 0; i < bricks.size(); ++i) {
            // Skips bricks that were gone before this tick and those still present, so each
            // removal is judged and counted once.
            if (!alive[i] || bricks[i]) continue;
            ++gone;
            // Where it was seen last: behind the camera, or under the bottom of the view
            // (more than half the field of view below its axis) and falling.
            const engine::Vector3 offset = last[i] - eye;
            // Splits the offset along the camera's own axes, which keeps the test valid at any
            // tilt. A brick 4 m ahead and 3 m below the axis is about 37° down, past the 30° half
            // angle; at 2 m below it is about 27° down and still in view.
            const float ahead = glm::dot(offset, forward);
            const float below = -glm::dot(offset, up);
            const bool behind = ahead < 0.0f;
            const bool under = below > 0.0f &&
                               std::atan2(below, ahead) > 30.0f * engine::math::Deg2Rad &&
                               lastVelocity[i].y < 0.0f;
            EXPECT_TRUE(behind || under) << "brick " << i << " left while in view, " << ahead
                                         << " m ahead, " << below << " m below the camera's axis";
        }
    }
    // Without a single removal the checks above would never have run.
    EXPECT_GT(gone, 0);
}

TEST_F(BrickDebrisTest, RubbleAtRestBehindTheRunnerSettlesAndAHitSetsItFallingAgain) {
    BrickWall* wall = BreakWall();
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(wall->IsDestroyed());
    const auto bricks = wall->Bricks();
    Brick* settled = nullptr;
    // Stops at the first frame with a settled brick; if several settle in that frame, the last in
    // the list is taken.
    for (int frame = 0; frame < 3 * 60 && !settled; ++frame) {
        t.Tick();
        for (const auto& b : bricks)
            if (b && b->IsSettled()) settled = b.Get();
    }
    ASSERT_NE(settled, nullptr) << "some rubble comes to rest behind the runner";
    EXPECT_TRUE(settled->Body()->isKinematic());
    EXPECT_LT(settled->transform().position().z, PlayerZ() - BrickDebris::SettleBehind);

    // A brick thrown at it along the road.
    auto* dropped = t->Instantiate(settled->gameObject(), settled->transform().parent());
    ASSERT_NE(dropped, nullptr);
    auto* body = dropped->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    body->SetIsKinematic(false);
    dropped->transform().SetPosition(settled->transform().position() +
                                     engine::Vector3{0, 0.1f, -1.2f});
    t.Tick();
    // From 1.2 m behind at 4 m/s the thrown brick covers the distance in about 0.3 s, well within
    // the 60 frames allowed below.
    body->SetVelocity({0, 0, 4});
    // The brick could be removed while the loop waits, so it is watched through a weak reference
    // and the assertion after the loop tells removal apart from waking.
    engine::Ref<Brick> watched(settled);
    for (int frame = 0; frame < 60 && watched && watched->IsSettled(); ++frame) t.Tick();
    ASSERT_TRUE(watched) << "the hit brick is still in view";
    EXPECT_FALSE(watched->IsSettled());
    EXPECT_FALSE(watched->Body()->isKinematic());
}

TEST_F(BrickDebrisTest, AFigureBrokenByTheRunnerIsClearedAwayToo) {
    auto* figure = SpawnFor<Obstacles::PlonkoObstacles::Plonko>("Plonko", {0, 0, WallZ});
    ASSERT_NE(figure, nullptr);
    PinScale(2.2f);
    Run();
    t.TickSeconds(1.5f);
    ASSERT_TRUE(figure->IsBroken());
    ASSERT_NE(figure->GetComponent<BrickDebris>(), nullptr);
    // Taken right after the break, this count must equal the figure's full brick list, and it is
    // then the base for the check that over half have gone.
    const int released = figure->GetComponent<BrickDebris>()->WatchedCount();
    EXPECT_EQ(released, static_cast<int>(figure->Bricks().size()));
    t.TickSeconds(7.0f);
    EXPECT_LT(Alive(figure->Bricks()), released / 2);
}

}  // namespace
