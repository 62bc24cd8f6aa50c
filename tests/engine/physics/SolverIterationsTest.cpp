#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsScene.h"

namespace {

using physics_test::PhysicsScene;

constexpr int StackHeight = 6;
constexpr int Steps = 40;

// A column of unit boxes with a heavy cap, standing on the floor: with one solver pass a
// step it folds up, with the world's ten it buckles sideways, with forty it stands. Where
// its top ends up tells how many passes its island got.
enum class Column { FoldsUp, Buckles, Stands };

const char* Name(Column c) {
    switch (c) {
        case Column::FoldsUp:
            return "folds up";
        case Column::Buckles:
            return "buckles";
        case Column::Stands:
            return "stands";
    }
    return "?";
}

Column Judge(float top) {
    const float upright = 0.5f + static_cast<float>(StackHeight - 1);
    if (top > upright - 0.1f) return Column::Stands;
    if (top > upright - 1.5f) return Column::Buckles;
    return Column::FoldsUp;
}

std::vector<engine::Rigidbody*> BuildColumn(PhysicsScene& s, float x) {
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < StackHeight; ++i) {
        auto* box = s.Object("Box", {x, 0.5f + static_cast<float>(i), 0});
        s.Box(box, {1, 1, 1});
        auto* body = s.Body(box);
        body->SetMass(i == StackHeight - 1 ? 50.0f : 1.0f);
        bodies.push_back(body);
    }
    return bodies;
}

float Top(const std::vector<engine::Rigidbody*>& column) {
    return column.back()->transform().position().y;
}

struct Asked {
    const char* name;
    std::vector<int>
        counts;  // iterations each box of the left column asks for, bottom up; 0 = none
    Column left;
};

class SolverIterationsTest : public ::testing::TestWithParam<Asked> {};

TEST_P(SolverIterationsTest, AnIslandGetsTheLargestCountOfItsBodiesAndNoOtherIslandDoes) {
    const Asked& c = GetParam();
    PhysicsScene s;
    s.Floor();
    // Ten metres apart: two islands of their own on the one static floor.
    auto left = BuildColumn(s, -5);
    auto right = BuildColumn(s, 5);
    for (int i = 0; i < StackHeight; ++i)
        if (c.counts[i] > 0) left[i]->SetSolverIterations(c.counts[i]);
    s.Steps(Steps);

    EXPECT_STREQ(Name(Judge(Top(left))), Name(c.left)) << c.name << ": top at " << Top(left);
    EXPECT_STREQ(Name(Judge(Top(right))), Name(Column::Buckles))
        << c.name << ": the other column's top at " << Top(right);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, SolverIterationsTest,
    ::testing::Values(Asked{"nothing asked", {0, 0, 0, 0, 0, 0}, Column::Buckles},
                      Asked{"every box one pass", {1, 1, 1, 1, 1, 1}, Column::FoldsUp},
                      // One box left at the world's count keeps the whole island at it.
                      Asked{"one box at the world's count", {1, 1, 1, 1, 1, 0}, Column::Buckles},
                      // One box asking for more raises the whole island.
                      Asked{"one box asks for forty", {0, 0, 0, 40, 0, 0}, Column::Stands}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(SolverIterations, ACountBelowOneIsRaisedToOne) {
    PhysicsScene s;
    auto* body = s.Body(s.Object("Box", {0, 1, 0}));
    for (int asked : {0, -5}) {
        body->SetSolverIterations(asked);
        EXPECT_EQ(body->solverIterations(), 1) << asked;
    }
}

}  // namespace
