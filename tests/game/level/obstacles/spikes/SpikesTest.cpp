/*
 * Checks how a strip of spikes slows a running character and how an invulnerable one knocks it
 * apart instead. The tests start the run, tick until the character has passed a chosen z, and
 * compare its speed and the state of the spikes there. The stopping points follow the strip's two
 * volumes, so moving either volume means adjusting them.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/level/obstacles/spikes/Spikes.h"
#include "tests/game/level/obstacles/ObstacleFixture.h"

namespace {

using Obstacles::Spikes::Spike;
using Obstacles::Spikes::Spikes;

// The template's strip: an entry volume from z - 2.5 to z - 1.9, the slowing volume from
// z - 1.2 to z + 1.2.
constexpr float StripZ = 8.0f;

class SpikesTest : public support::ObstacleFixture {
protected:
    void SetUp() override {
        ObstacleFixture::SetUp();
        if (HasFatalFailure()) return;
        strip = SpawnFor<Spikes>("Spikes", {0, 0, StripZ});
        ASSERT_NE(strip, nullptr);
    }
    // Ticks until the character has passed `z` (at most `seconds`).
    void RunPast(float z, float seconds = 4.0f) {
        // Running out of time is not reported here; the checks that follow have to notice that the
        // character fell short.
        for (int i = 0; i < static_cast<int>(seconds * 60) && PlayerZ() < z; ++i) t.Tick();
    }
    float Speed() const { return Movement()->GetCurrentSpeed(); }
    // A spike counts as loose when physics moves its body and its collider is on; both are
    // required.
    int LooseSpikes() const {
        int count = 0;
        for (Spike* s : strip->gameObject().GetComponentsInChildren<Spike>())
            if (!s->Body()->isKinematic() && s->Collider()->enabled()) ++count;
        return count;
    }

    Spikes* strip = nullptr;
};

TEST_F(SpikesTest, TheFirstEntryOnlyMeetsTheCharacterAndTheStripHalvesItsSpeedUntilItLeaves) {
    const float normal = Movement()->GetDefaultSpeed();
    Run();
    // This is z = 6.1, the end of the entry volume and still short of the slowing volume, which
    // starts at 6.8.
    RunPast(StripZ - 1.9f);
    EXPECT_FLOAT_EQ(Speed(), normal) << "the entry volume only records the character";
    RunPast(StripZ);
    EXPECT_TRUE(strip->IsTriggered());
    EXPECT_FLOAT_EQ(Speed(), normal / 2.0f);
    RunPast(StripZ + 2.5f);
    EXPECT_FALSE(strip->IsTriggered());
    EXPECT_FLOAT_EQ(Speed(), normal);
}

TEST_F(SpikesTest, LeavingRestoresTheDefaultSpeedWhateverTheSpeedWasBefore) {
    const float normal = Movement()->GetDefaultSpeed();
    Run();
    // Set away from the default, so that restoring a remembered speed would give 1.5 times normal
    // and fail.
    Movement()->ChangeSpeed(normal * 1.5f);
    RunPast(StripZ + 2.5f);
    EXPECT_FLOAT_EQ(Speed(), normal);
}

TEST_F(SpikesTest, AnInvulnerableCharacterKnocksTheSpikesApartWithoutBeingSlowed) {
    const float normal = Movement()->GetDefaultSpeed();
    MakeInvulnerable();
    Run();
    RunPast(StripZ + 2.5f);
    EXPECT_EQ(LooseSpikes(),
              static_cast<int>(strip->gameObject().GetComponentsInChildren<Spike>().size()));
    EXPECT_FLOAT_EQ(Speed(), normal);
    for (const char* path : {"EntryVolume", "StripVolume"})
        EXPECT_FALSE(strip->transform()
                         .Find(path)
                         ->gameObject()
                         .GetComponent<engine::BoxCollider>()
                         ->enabled())
            << path;
}

TEST_F(SpikesTest, ASlowedCharacterTurnedInvulnerableKnocksThemApartAndStaysSlowed) {
    // A further volume over the strip's far half, entered while the character is slowed.
    auto* farObject = t->CreateGameObject("FarHalf", &strip->transform());
    // Centred 0.8 past the strip's middle and 0.8 deep, it spans z from 8.4 to 9.2. The character
    // is slowed by 7.5, turns invulnerable there, and enters this volume before the next stop at
    // 8.6.
    farObject->transform().SetLocalPosition({0, 1, 0.8f});
    auto* farHalf = farObject->AddComponent<engine::BoxCollider>();
    farHalf->SetIsTrigger(true);
    farHalf->SetSize({4, 2, 0.8f});
    const float normal = Movement()->GetDefaultSpeed();
    Run();
    RunPast(StripZ - 0.5f);
    ASSERT_FLOAT_EQ(Speed(), normal / 2.0f);
    MakeInvulnerable();
    RunPast(StripZ + 0.6f);
    EXPECT_GT(LooseSpikes(), 0);
    RunPast(StripZ + 2.5f);
    EXPECT_FLOAT_EQ(Speed(), normal / 2.0f) << "knocking the spikes apart does not restore speed";
}

}  // namespace
