#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/level/obstacles/ObstacleFixture.h"

namespace {

// Off the road, so whatever is placed above it drops straight in.
constexpr engine::Vector3 PitAt{12, 0, 6};

class AbyssTest : public support::ObstacleFixture {
protected:
    // Ticks until `object` is below `y` (at most two seconds).
    void FallBelow(engine::GameObject& object, float y) {
        for (int i = 0; i < 120 && object.transform().position().y > y; ++i) t.Tick();
    }
};

TEST_F(AbyssTest, ACharacterEnteringTheAbyssIsStoppedAndFallsOnce) {
    ASSERT_NE(Spawn("Abyss", PitAt), nullptr);
    support::LevelEventLog events;
    Run();
    Movement()->ChangeSpeed(0.5f);  // so that it drops inside the pit
    Place(PitAt);
    FallBelow(*player, -3.2f);
    EXPECT_EQ(events.Falls, 1);
    EXPECT_FALSE(Movement()->CanMove());
}

TEST_F(AbyssTest, ABodyWithoutMovementFallsThroughUnreported) {
    ASSERT_NE(Spawn("Abyss", PitAt), nullptr);
    support::LevelEventLog events;
    auto* crate = t->CreateGameObject("Crate");
    crate->transform().SetPosition(PitAt);
    crate->AddComponent<engine::Rigidbody>();
    crate->AddComponent<engine::BoxCollider>();
    FallBelow(*crate, -3.2f);
    ASSERT_LT(crate->transform().position().y, -3.0f);
    EXPECT_EQ(events.Falls, 0);
}

}  // namespace
