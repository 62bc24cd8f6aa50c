/*
 * Runs characters of different sizes into brick walls and Plonko figures and checks whether the
 * obstacle breaks, what its bricks do afterwards and which sounds are played. The character is
 * pinned to a size and sent running; the bricks are then counted in two ways, as still present and
 * loose or as let go at all. Further tests cover the wall's authoring command, the figure's head
 * animation and its gold and simple looks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/obstacles/bricks/BrickWall.h"
#include "game/level/obstacles/plonko/Plonko.h"
#include "game/level/obstacles/plonko/PlonkoAnimation.h"
#include "game/level/obstacles/plonko/PlonkoView.h"
#include "tests/game/level/obstacles/ObstacleFixture.h"

namespace {

using Obstacles::Brick_Wall::Brick;
using Obstacles::Brick_Wall::BrickWall;
using Obstacles::PlonkoObstacles::Plonko;

constexpr float WallAtZ = 6.0f;

// Released bricks still there: falling, or settled (held still where they came to rest).
int PhysicalBricks(const std::vector<engine::Ref<Brick>>& bricks) {
    int count = 0;
    // A settled brick is kinematic again, so the kinematic flag alone would miss it; IsSettled
    // brings it back into the count.
    for (const auto& b : bricks)
        if (b && b->IsPhysical() && (b->IsSettled() || !b->Body()->isKinematic())) ++count;
    return count;
}

// Bricks the wall let go of: those still there are physical; rubble that fell out of the view
// may already have been removed.
int ReleasedBricks(const std::vector<engine::Ref<Brick>>& bricks) {
    int count = 0;
    // A missing brick counts as released, which keeps the total equal to the full list after a
    // break even when some rubble has already been removed.
    for (const auto& b : bricks)
        if (!b || b->IsPhysical()) ++count;
    return count;
}

class BrickWallTest : public support::ObstacleFixture {
protected:
    BrickWall* Wall() { return SpawnFor<BrickWall>("BrickWall", {0, 0, WallAtZ}); }
};

struct SizeCase {
    const char* name;
    float scaleBelowDestroy;  // the character's size, as an offset from the wall's _destroyScale
    bool breaks;
};

class BrickWallSizeTest : public BrickWallTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BrickWallSizeTest, OnlyACharacterAtTheBreakingSizeOrLargerGetsThrough) {
    BrickWall* wall = Wall();
    ASSERT_NE(wall, nullptr);
    ASSERT_FALSE(wall->Bricks().empty());
    // The offset is added to the wall's own limit, so -0.01 gives a character just too small and 0
    // one exactly at the limit, which must already break it.
    PinScale(wall->DestroyScale() + GetParam().scaleBelowDestroy);
    Run();
    t.TickSeconds(2.0f);
    EXPECT_EQ(wall->IsDestroyed(), GetParam().breaks);
    if (GetParam().breaks) {
        // The first check demands that no brick stayed in place; the second that some are still
        // there, since removed bricks alone would satisfy the first.
        EXPECT_EQ(ReleasedBricks(wall->Bricks()), static_cast<int>(wall->Bricks().size()));
        EXPECT_GT(PhysicalBricks(wall->Bricks()), 0);
        EXPECT_GT(PlayerZ(), WallAtZ + 1.0f);
    } else {
        EXPECT_EQ(PhysicalBricks(wall->Bricks()), 0);
        EXPECT_LT(PlayerZ(), WallAtZ) << "a wall that holds is solid";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BrickWallSizeTest,
                         ::testing::Values(SizeCase{"Exactly", 0.0f, true},
                                           SizeCase{"JustBelow", -0.01f, false},
                                           SizeCase{"Larger", 0.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrickWallTest, ACharacterPressedAgainstTheWallBreaksItTheMomentItGrowsToTheBreakingSize) {
    BrickWall* wall = Wall();
    ASSERT_NE(wall, nullptr);
    PinScale(wall->DestroyScale() - 0.01f);
    Run();
    t.TickSeconds(1.5f);
    ASSERT_FALSE(wall->IsDestroyed());
    // The size can be set directly because PinScale has switched off the scaler. The character has
    // been running at the wall for 1.5 s, so the wall must notice the new size without a fresh
    // run-up.
    player->transform().SetLocalScale(engine::Vector3(wall->DestroyScale()));
    t.Tick(4);
    EXPECT_TRUE(wall->IsDestroyed());
}

TEST_F(BrickWallTest, AWallHitOnManyBricksAtOnceBreaksOnceWithOneCrash) {
    // Effects are counted through the warnings of a sound manager that knows no sounds; the
    // fixture's TearDown restores the previous instance.
    CountSounds();
    BrickWall* wall = Wall();
    ASSERT_NE(wall, nullptr);
    PinScale(2.2f);  // the tallest character presses a whole column of bricks in one step
    Run();
    t.TickSeconds(2.0f);
    ASSERT_TRUE(wall->IsDestroyed());
    EXPECT_EQ(SoundsPlayed("BrickWall"), 1);
}

TEST_F(BrickWallTest, ReleasedBricksAreGoneTenSecondsLater) {
    BrickWall* wall = Wall();
    ASSERT_NE(wall, nullptr);
    PinScale(2.2f);
    Run();
    t.TickSeconds(1.5f);
    ASSERT_TRUE(wall->IsDestroyed());
    // The runner stops by the rubble, so the camera keeps it in view (rubble the camera has
    // left behind goes sooner).
    Movement()->Stop();
    // The break happened somewhere in the first 1.5 s, so this check falls 8 to 9.5 s after it,
    // before the bricks' time is up. Two seconds later at least 10 s have passed, whenever the
    // wall broke.
    t.TickSeconds(8.0f);
    EXPECT_GT(PhysicalBricks(wall->Bricks()), 0);
    t.TickSeconds(2.0f);
    EXPECT_EQ(PhysicalBricks(wall->Bricks()), 0);
}

TEST_F(BrickWallTest, SetBricksGathersEveryBrickBelowTheWall) {
    BrickWall* wall = Wall();
    ASSERT_NE(wall, nullptr);
    // The count stored in the template is taken before the command runs; an equal count afterwards
    // shows that the template's list was already complete.
    const std::size_t authored = wall->Bricks().size();
    engine::AuthoringCommandList commands;
    wall->AuthoringCommands(commands);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].name, "SetBricks");
    EXPECT_EQ(commands[0].run({}), "");
    EXPECT_EQ(wall->Bricks().size(), authored);
    // Passing true includes inactive objects, so a brick that is switched off must be in the
    // wall's list as well.
    EXPECT_EQ(wall->Bricks().size(),
              wall->gameObject().GetComponentsInChildren<Brick>(true).size());
}

// Walls and figures alike: an invulnerable character breaks them at any size, and only the
// wall makes a sound.
struct BreakableCase {
    const char* templateName;
    // How many "BrickWall" effects the break must play: 1 for walls, 0 for figures.
    int crashes;
};

class InvulnerableBreaksTest : public support::ObstacleFixture,
                               public ::testing::WithParamInterface<BreakableCase> {};

TEST_P(InvulnerableBreaksTest, AnInvulnerableCharacterOfTheSmallestSizeBreaksIt) {
    CountSounds();
    engine::GameObject* obstacle = Spawn(GetParam().templateName, {0, 0, WallAtZ});
    ASSERT_NE(obstacle, nullptr);
    MakeInvulnerable();
    PinScale(0.6f);
    Run();
    t.TickSeconds(2.0f);
    std::vector<engine::Ref<Brick>> bricks;
    // The obstacle is either a wall or a figure; both hold the same kind of brick list, so one set
    // of checks serves them.
    if (auto* wall = obstacle->GetComponent<BrickWall>()) bricks = wall->Bricks();
    if (auto* figure = obstacle->GetComponent<Plonko>()) bricks = figure->Bricks();
    // An empty list would satisfy the released count below as 0 equals 0, even if nothing had
    // broken.
    ASSERT_FALSE(bricks.empty());
    EXPECT_EQ(ReleasedBricks(bricks), static_cast<int>(bricks.size()));
    EXPECT_GT(PhysicalBricks(bricks), 0);
    EXPECT_GT(PlayerZ(), WallAtZ + 1.0f);
    EXPECT_EQ(SoundsPlayed("BrickWall"), GetParam().crashes);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, InvulnerableBreaksTest,
                         ::testing::Values(BreakableCase{"BrickWall", 1},
                                           BreakableCase{"BrickWallAvocado", 1},
                                           BreakableCase{"Plonko", 0},
                                           BreakableCase{"PlonkoGold", 0}),
                         [](const auto& info) { return std::string(info.param.templateName); });

class PlonkoTest : public support::ObstacleFixture {};

TEST_F(PlonkoTest, TheHeadBobsUntilTheFigureBreaksAndThenStopsWhereItIs) {
    engine::GameObject* figure = Spawn("Plonko", {0, 0, WallAtZ});
    ASSERT_NE(figure, nullptr);
    auto* animation = figure->GetComponent<Obstacles::PlonkoObstacles::PlonkoAnimation>();
    engine::GameObject* head = figure->transform().Find("Head")
                                   ? &figure->transform().Find("Head")->gameObject()
                                   : nullptr;
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(head, nullptr);
    // The height at the start is the reference: after one second the head must be above it and
    // narrower than full size, and after 2.2 s near height 1.5 and scale 0.66.
    const float restY = head->transform().localPosition().y;
    t.TickSeconds(1.0f);
    EXPECT_TRUE(animation->IsAnimating());
    EXPECT_GT(head->transform().localPosition().y, restY);
    EXPECT_LT(head->transform().localScale().x, 1.0f);
    t.TickSeconds(1.2f);
    EXPECT_NEAR(head->transform().localPosition().y, 1.5f, 0.05f);
    EXPECT_NEAR(head->transform().localScale().x, 0.66f, 0.02f);

    PinScale(2.2f);
    Run();
    // At 2.2 the character is big enough to break the figure, and that break has to end the
    // animation.
    t.TickSeconds(1.5f);
    ASSERT_TRUE(figure->GetComponent<Plonko>()->IsBroken());
    EXPECT_FALSE(animation->IsAnimating());
}

TEST_F(PlonkoTest, AFigureBelowItsBreakingSizeHoldsTheCharacterUp) {
    auto* figure = SpawnFor<Plonko>("Plonko", {0, 0, WallAtZ});
    ASSERT_NE(figure, nullptr);
    // A size of 1.7 is too small for the figure, while 2.2 breaks it in the test above.
    PinScale(1.7f);
    Run();
    t.TickSeconds(2.0f);
    EXPECT_FALSE(figure->IsBroken());
    EXPECT_EQ(PhysicalBricks(figure->Bricks()), 0);
    EXPECT_LT(PlayerZ(), WallAtZ);
}

TEST_F(PlonkoTest, EditingTheGoldFlagShowsExactlyOneLook) {
    engine::GameObject* figure = Spawn("Plonko", {0, 0, WallAtZ});
    ASSERT_NE(figure, nullptr);
    auto* view = figure->GetComponent<Obstacles::PlonkoObstacles::PlonkoView>();
    ASSERT_NE(view, nullptr);
    auto active = [&](const char* path) {
        return figure->transform().Find(path)->gameObject().activeSelf();
    };
    // Goes to gold and back, so that switching is checked in both directions.
    for (bool gold : {false, true, false}) {
        // SetGold is called only on a change, so a figure spawned plain has its first look checked
        // as the template delivers it.
        if (gold != view->IsGold()) view->SetGold(gold);
        EXPECT_EQ(active("Gold"), gold);
        EXPECT_EQ(active("Simple"), !gold);
        EXPECT_EQ(active("Head/HeadGold"), gold) << "the head wears the body's look";
        EXPECT_EQ(active("Head/HeadSimple"), !gold);
    }
}

}  // namespace
