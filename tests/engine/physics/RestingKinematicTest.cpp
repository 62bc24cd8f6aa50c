#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/RaycastHit.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace {

using physics_test::Lines;
using physics_test::PhysicsScene;

int CountLines(const Lines& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// A kinematic brick of a wall, parented like the game's, inside a trigger zone.
struct Wall {
    PhysicsScene s;
    engine::GameObject* wall = nullptr;
    engine::GameObject* brick = nullptr;
    engine::Rigidbody* body = nullptr;

    Wall() {
        auto* zone = s.Object("Zone", {0, 1, 0});
        s.Box(zone, {4, 2, 4}, true);
        s.Probe(zone);
        wall = s.Object("Wall", {0, 0, 0});
        brick = s.Object("Brick", {0, 1, 0}, &wall->transform());
        s.Box(brick, {0.5f, 0.5f, 0.5f});
        body = s.Body(brick, true);
    }
};

TEST(RestingKinematic, ABrickAtRestSleepsAfterItsFirstStepAndStillReportsItsEnter) {
    Wall w;
    w.s.Steps(1);
    EXPECT_EQ(CountLines(w.s.Take(), "Zone TriggerEnter Brick"), 1);
    w.s.Steps(2);
    EXPECT_TRUE(w.body->IsSleeping());
    // Resting in the zone is neither an exit nor a new enter.
    w.s.Steps(10);
    const Lines quiet = w.s.Take();
    EXPECT_EQ(CountLines(quiet, "Zone TriggerExit Brick"), 0);
    EXPECT_EQ(CountLines(quiet, "Zone TriggerEnter Brick"), 0);
}

TEST(RestingKinematic, AMoveWakesTheBrickWhoeverMovesIt) {
    struct Case {
        const char* name;
        void (*move)(Wall&);
    };
    const Case cases[] = {
        {"its own transform",
         [](Wall& w) {
             w.brick->transform().SetLocalPosition({0, 1, 9});
         }},
        {"its parent",
         [](Wall& w) {
             w.wall->transform().SetLocalPosition({0, 0, 9});
         }},
        {"a new parent",
         [](Wall& w) {
             auto* far = w.s.Object("Far", {0, 0, 9});
             w.brick->transform().SetParent(&far->transform(), false);
         }},
    };
    for (const Case& c : cases) {
        Wall w;
        w.s.Steps(3);
        ASSERT_TRUE(w.body->IsSleeping()) << c.name;
        w.s.Take();
        c.move(w);
        w.s.Steps(1);
        EXPECT_FALSE(w.body->IsSleeping()) << c.name;
        EXPECT_EQ(CountLines(w.s.Take(), "Zone TriggerExit Brick"), 1) << c.name;
        w.s.Steps(2);
        EXPECT_TRUE(w.body->IsSleeping()) << c.name << ": at rest again";
    }
}

TEST(RestingKinematic, ABallDroppedOnASleepingBrickRestsOnItAndABrickMadePhysicalFalls) {
    PhysicsScene s;
    auto* brick = s.Object("Brick", {0, 0, 0});
    s.Box(brick, {2, 0.5f, 2});
    auto* body = s.Body(brick, true);
    s.Steps(3);
    ASSERT_TRUE(body->IsSleeping());
    auto* ball = s.Object("Ball", {0, 1.5f, 0});
    s.Sphere(ball, 0.25f);
    s.Body(ball);
    s.Steps(100);
    // The brick stood still throughout: it pushed nothing with a speed it no longer has.
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(ball->transform().position().x, 0.0f, 0.01f);
    body->SetIsKinematic(false);
    s.Steps(50);
    EXPECT_LT(brick->transform().position().y, -1.0f);
}

}  // namespace

namespace {

// Three kinematic bricks under one wall; the sync must keep each where its transform says
// through removals (which move bodies between slots), moves of the wall and new parents.
struct Row {
    PhysicsScene s;
    engine::GameObject* wall = nullptr;
    engine::GameObject* bricks[3] = {};
    engine::GameObject* other = nullptr;

    Row() {
        wall = s.Object("Wall", {0, 0, 0});
        for (int i = 0; i < 3; ++i) {
            bricks[i] = s.Object("Brick" + std::to_string(i), {3.0f * i, 0, 0}, &wall->transform());
            s.Box(bricks[i], {1, 1, 1});
            s.Body(bricks[i], true);
        }
        other = s.Object("Other", {0, 0, 20});
        s.Steps(3);
    }
    // The brick a downward ray at (x, z) meets, or "".
    std::string Below(float x, float z) {
        engine::RaycastHit hit;
        if (!s.world().Raycast({x, 5, z}, {0, -1, 0}, hit, 10, ~0)) return "";
        return hit.collider()->name();
    }
};

TEST(RestingKinematic, TheSyncFollowsEveryKindOfMoveOfSleepingPieces) {
    struct Case {
        const char* name;
        void (*change)(Row&);
        float x, z;  // where Brick2 stands after the change
        float rowZ;  // where Brick1 stands
    };
    const Case cases[] = {
        {"the brick itself",
         [](Row& r) {
             r.bricks[2]->transform().SetLocalPosition({6, 0, 5});
         },
         6, 5, 0},
        {"the wall",
         [](Row& r) {
             r.wall->transform().SetLocalPosition({0, 0, 7});
         },
         6, 7, 7},
        {"another brick's body goes, then the brick moves",
         [](Row& r) {
             r.s.t->DestroyImmediate(*r.bricks[0]);
             r.s.Steps(1);
             r.bricks[2]->transform().SetLocalPosition({6, 0, 4});
         },
         6, 4, 0},
        {"a new parent that moves later",
         [](Row& r) {
             r.bricks[2]->transform().SetParent(&r.other->transform(), false);
             r.s.Steps(3);
             r.other->transform().SetLocalPosition({0, 0, 30});
         },
         6, 30, 0},
    };
    for (const Case& c : cases) {
        Row r;
        ASSERT_EQ(r.Below(6, 0), "Brick2") << c.name;
        c.change(r);
        r.s.Steps(1);
        EXPECT_EQ(r.Below(c.x, c.z), "Brick2") << c.name;
        if (c.z != 0) {
            EXPECT_EQ(r.Below(6, 0), "") << c.name << ": nothing left where it stood";
        }
        // Brick1 stays put unless the whole wall moved.
        EXPECT_EQ(r.Below(3, c.rowZ), "Brick1") << c.name;
    }
}

}  // namespace

namespace {

// Four sleeping bricks, each in a trigger zone of its own. When a pair comes apart Bullet
// lets go of its manifold and fills the gap with another, so the pairs still resting are
// found at new places: none of them may end, and each still ends when its brick leaves.
TEST(RestingKinematic, PairsStillRestingOutliveOthersComingApart) {
    PhysicsScene s;
    engine::GameObject* bricks[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        auto* zone = s.Object("Zone" + n, {10.0f * i, 1, 0});
        s.Box(zone, {2, 2, 2}, true);
        s.Probe(zone);
        bricks[i] = s.Object("Brick" + n, {10.0f * i, 1, 0});
        s.Box(bricks[i], {0.5f, 0.5f, 0.5f});
        s.Body(bricks[i], true);
    }
    s.Steps(3);
    ASSERT_EQ(s.Take().size(), 4u);  // the enters
    struct Leave {
        int brick;
        const char* exit;
    };
    for (const Leave& leave :
         {Leave{0, "Zone0 TriggerExit Brick0"}, Leave{3, "Zone3 TriggerExit Brick3"},
          Leave{1, "Zone1 TriggerExit Brick1"}}) {
        bricks[leave.brick]->transform().SetPosition({10.0f * leave.brick, 50, 0});
        s.Steps(5);
        EXPECT_EQ(s.Take(), Lines{leave.exit}) << "brick " << leave.brick << " leaves";
    }
    // The last one left rests on and still hears when it goes.
    s.Steps(5);
    EXPECT_EQ(s.Take(), Lines{});
    bricks[2]->transform().SetPosition({20, 50, 0});
    s.Steps(2);
    EXPECT_EQ(s.Take(), Lines{"Zone2 TriggerExit Brick2"});
}

}  // namespace

namespace {

// A brick at rest is held where Bullet's loops over moving bodies do not reach it; every
// kind of change brings it back among them, and it leaves again once it rests.
TEST(RestingKinematic, ARestingBrickTakesNoPlaceAmongTheBodiesBulletSteps) {
    struct Case {
        const char* name;
        void (*change)(Wall&);
        bool staysStepped;  // made physical: it falls and stays among the moving bodies
        bool moved;         // it now stands at z = 3
    };
    const Case cases[] = {
        {"its own transform",
         [](Wall& w) {
             w.brick->transform().SetLocalPosition({0, 1, 3});
         },
         false, true},
        {"its parent",
         [](Wall& w) {
             w.wall->transform().SetLocalPosition({0, 0, 3});
         },
         false, true},
        {"a new parent",
         [](Wall& w) {
             auto* far = w.s.Object("Far", {0, 0, 3});
             w.brick->transform().SetParent(&far->transform(), false);
         },
         false, true},
        {"a body move",
         [](Wall& w) {
             w.body->MovePosition({0, 1, 3});
         },
         false, true},
        {"a new size",
         [](Wall& w) {
             w.brick->transform().SetLocalScale({2, 2, 2});
         },
         false, false},
        {"made physical", [](Wall& w) { w.body->SetIsKinematic(false); }, true, false},
    };
    for (const Case& c : cases) {
        Wall w;
        w.s.Steps(3);
        ASSERT_TRUE(w.body->IsSleeping()) << c.name;
        EXPECT_EQ(w.s.world().steppedBodyCount(), 0) << c.name;
        c.change(w);
        w.s.Steps(1);
        EXPECT_FALSE(w.body->IsSleeping()) << c.name;
        EXPECT_EQ(w.s.world().steppedBodyCount(), 1) << c.name;
        w.s.Steps(40);
        if (c.staysStepped) {
            EXPECT_EQ(w.s.world().steppedBodyCount(), 1) << c.name;
            EXPECT_LT(w.brick->transform().position().y, -1.0f) << c.name << ": it falls";
        } else {
            EXPECT_TRUE(w.body->IsSleeping()) << c.name << ": at rest again";
            EXPECT_EQ(w.s.world().steppedBodyCount(), 0) << c.name << ": held again";
        }
        if (c.moved) {
            engine::RaycastHit hit;
            ASSERT_TRUE(w.s.world().Raycast({0, 5, 3}, {0, -1, 0}, hit, 10, ~0)) << c.name;
            EXPECT_EQ(hit.collider()->name(), "Brick") << c.name << ": found where it went";
        }
    }
}

// A body pressed against a resting brick touches it on every step, as the game's bricks
// need to break from a stay, and the brick stays held all the while.
TEST(RestingKinematic, ABodyPressingARestingBrickTouchesItOnEveryStep) {
    PhysicsScene s;
    auto* brick = s.Object("Brick", {0, 1, 0});
    s.Box(brick, {1, 1, 1});
    auto* body = s.Body(brick, true);
    s.Probe(brick);
    auto* pusher = s.Object("Pusher", {-1.3f, 1, 0});
    s.Box(pusher, {1, 1, 1});
    auto* push = s.Body(pusher, false, false);
    s.Steps(3);
    ASSERT_TRUE(body->IsSleeping());
    s.Take();
    int enters = 0, stepsSinceEnter = 0, stays = 0;
    for (int i = 0; i < 60; ++i) {
        push->SetVelocity({2, 0, 0});
        s.Steps(1);
        const Lines lines = s.Take();
        EXPECT_EQ(CountLines(lines, "Brick CollisionExit Pusher"), 0) << "step " << i;
        const int entered = CountLines(lines, "Brick CollisionEnter Pusher");
        if (enters > 0 && entered == 0) {
            ++stepsSinceEnter;
            stays += CountLines(lines, "Brick CollisionStay Pusher");
        }
        enters += entered;
    }
    EXPECT_EQ(enters, 1);
    EXPECT_GT(stepsSinceEnter, 40);
    EXPECT_EQ(stays, stepsSinceEnter);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(s.world().steppedBodyCount(), 1);
    EXPECT_NEAR(brick->transform().position().x, 0.0f, 1e-6f);
    EXPECT_LT(pusher->transform().position().x, -0.9f);
}

}  // namespace
