/*
 * Checks how obstacles in a running scene are turned into stretches of road with slider limits.
 * Each test spawns real obstacles, calls Read and picks out one family of hazards with Of. The
 * reader holds state between calls: the obstacles found by the first read stay listed until
 * Forget, and their measured reaches are reused while nothing moves. So the order of reads, moves
 * and Forget calls is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/obstacles/beam/Beam.h"
#include "game/level/obstacles/bricks/BrickWall.h"
#include "game/player/autoplay/RoadReader.h"
#include "tests/game/level/obstacles/ObstacleFixture.h"

namespace {

using Player::Autoplay::RoadHazard;
using Player::Autoplay::RoadReader;

class RoadReaderReadTest : public support::ObstacleFixture {
protected:
    // Returns copies in the reader's order, so a result stays valid after the list it came from is
    // replaced by a later read.
    std::vector<RoadHazard> Of(const std::vector<RoadHazard>& all, const std::string& family) {
        std::vector<RoadHazard> found;
        for (const RoadHazard& h : all)
            if (h.family == family) found.push_back(h);
        return found;
    }
    // The size range the reader maps to the slider: scale 0.6 becomes 0 and 2.2 becomes 1.
    RoadReader reader{0.6f, 2.2f};
};

TEST_F(RoadReaderReadTest, AWallAndABeamBecomeHazardsAroundTheirCollidersAndABrokenWallGoes) {
    auto* wall = SpawnFor<Obstacles::Brick_Wall::BrickWall>("BrickWall", {0, 0, 6});
    engine::GameObject* beam = Spawn("Beam", {0, 0, 20});
    ASSERT_NE(beam, nullptr);
    ASSERT_NE(beam->GetComponentInChildren<Obstacles::Beam::Beam>(), nullptr);
    ASSERT_NE(wall, nullptr);
    auto hazards = reader.Read(t.engine());
    auto walls = Of(hazards, "wall");
    auto beams = Of(hazards, "beam");
    ASSERT_EQ(walls.size(), 1u);
    ASSERT_EQ(beams.size(), 1u);
    // The wall is 0.5 thick around z 6; the reach adds the body's on either side.
    EXPECT_NEAR(walls[0].zFrom, 6.0f - 0.25f - RoadReader::BodyReach, 0.3f);
    EXPECT_NEAR(walls[0].zTo, 6.0f + 0.25f + RoadReader::BodyReach, 0.3f);
    // The least slider value is the wall's breaking scale mapped to the slider, plus a margin, so
    // a runner at that value is a little above the threshold.
    EXPECT_NEAR(walls[0].minValue, reader.ValueForScale(wall->DestroyScale()) + RoadReader::Margin,
                1e-5f);
    EXPECT_LT(beams[0].zFrom, 20.0f);
    EXPECT_GT(beams[0].zTo, 20.0f);
    EXPECT_GT(beams[0].zTo - beams[0].zFrom, 4.0f) << "a beam is metres long";

    // 2.2 is the top of the reader's size range; the run has to break the wall before the second
    // read means anything, which the assertion on IsDestroyed guards.
    PinScale(2.2f);
    Run();
    t.TickSeconds(2.0f);
    ASSERT_TRUE(wall->IsDestroyed());
    // No Forget comes before this read: a broken wall drops out of the result by itself, while the
    // beam stays.
    hazards = reader.Read(t.engine());
    EXPECT_TRUE(Of(hazards, "wall").empty());
    EXPECT_EQ(Of(hazards, "beam").size(), 1u);
}

TEST_F(RoadReaderReadTest, AnObstacleIsMeasuredAgainOnlyWhenItMoves) {
    auto* wall = SpawnFor<Obstacles::Brick_Wall::BrickWall>("BrickWall", {0, 0, 6});
    ASSERT_NE(wall, nullptr);
    const float before = Of(reader.Read(t.engine()), "wall").at(0).zFrom;
    // Taken after the first read, this is the baseline for the later counts.
    const int measured = reader.reachesMeasured();
    t.Tick(3);
    EXPECT_FLOAT_EQ(Of(reader.Read(t.engine()), "wall").at(0).zFrom, before);
    EXPECT_EQ(reader.reachesMeasured(), measured) << "nothing moved, nothing measured";

    wall->transform().SetPosition({0, 0, 9});
    // Moving the wall from z 6 to z 9 shifts its near edge by the same 3 and costs exactly one new
    // measurement.
    EXPECT_NEAR(Of(reader.Read(t.engine()), "wall").at(0).zFrom, before + 3.0f, 1e-4f);
    EXPECT_EQ(reader.reachesMeasured(), measured + 1);

    // One brick pushed along the road widens the wall's reach.
    Obstacles::Brick_Wall::Brick* brick = wall->Bricks().front().Get();
    ASSERT_NE(brick, nullptr);
    const float to = Of(reader.Read(t.engine()), "wall").at(0).zTo;
    brick->transform().SetLocalPosition(brick->transform().localPosition() +
                                        engine::Vector3{0, 0, 2});
    EXPECT_NEAR(Of(reader.Read(t.engine()), "wall").at(0).zTo, to + 2.0f, 0.3f);
    // The count stays where the wall's own move left it: a shifted brick changes zTo without
    // raising reachesMeasured.
    EXPECT_EQ(reader.reachesMeasured(), measured + 1) << "only the brick was measured again";
}

TEST_F(RoadReaderReadTest, ASwitchedOffObstacleIsNotReadAndOneMadeLaterIsReadAfterForget) {
    auto* wall = SpawnFor<Obstacles::Brick_Wall::BrickWall>("BrickWall", {0, 0, 6});
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(Of(reader.Read(t.engine()), "wall").size(), 1u);
    // Switching off hides the wall from the result but does not remove it from the kept list, so
    // switching it on again needs no Forget.
    wall->gameObject().SetActive(false);
    EXPECT_TRUE(Of(reader.Read(t.engine()), "wall").empty());
    wall->gameObject().SetActive(true);
    EXPECT_EQ(Of(reader.Read(t.engine()), "wall").size(), 1u);

    ASSERT_NE(Spawn("BrickWall", {0, 0, 14}), nullptr);
    EXPECT_EQ(Of(reader.Read(t.engine()), "wall").size(), 1u) << "kept from the first read";
    reader.Forget();
    EXPECT_EQ(Of(reader.Read(t.engine()), "wall").size(), 2u);

    // The tick lets the destruction take effect. The next read has to skip the destroyed wall
    // although it was listed by the read before.
    t->Destroy(wall->gameObject());
    t.Tick();
    EXPECT_EQ(Of(reader.Read(t.engine()), "wall").size(), 1u);
}

}  // namespace
