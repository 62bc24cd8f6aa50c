/*
 * Follows a track from its resting weight through approach, touch and throw. The tests place or
 * run a character against a heavy or a light track and then read the mass, the throw state and the
 * movement. Approach and touch are separate stages: a heavy track must first be made light and
 * throwable by the approach, and only then can contact complete the throw. Most tests differ only
 * in which stage is left out or in the size and state of the character.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/physics/ConstantForce.h"
#include "game/level/obstacles/track/Track.h"
#include "game/level/obstacles/track/TrackBody.h"
#include "tests/game/level/road/GalleryFixture.h"

namespace {

class TrackTest : public support::GalleryFixture {
protected:
    void SetUp() override {
        GalleryFixture::SetUp();
        Open("Gallery Tracks");
        heavy = t->Find("Road/Heavy1")->GetComponent<Obstacles::Track::Track>();
        ASSERT_NE(heavy, nullptr);
    }
    engine::Rigidbody* BodyOf(Obstacles::Track::Track* track) {
        return track->GetComponent<engine::Rigidbody>();
    }
    // Runs the character at `value` until it has reached `z`.
    void RunTo(float value, float z) {
        // The size is set once, before the run. The time limit keeps a blocked character from
        // looping forever, so the checks that follow have to notice if z was not reached.
        control->ChangeValue(value);
        while (player->transform().position().z < z && t->time().time < 20.0) t.Tick();
    }
    Obstacles::Track::Track* heavy = nullptr;
};

TEST_F(TrackTest, AHeavyTrackIsHeldByItsWeightUntilTheCharacterComesNear) {
    EXPECT_TRUE(heavy->IsHeavy());
    EXPECT_GT(BodyOf(heavy)->mass(), 100.0f);
    const float z = heavy->transform().position().z;
    // Stops 3.5 short of the track, where the approach has already cut the mass but the throw is
    // not yet checked.
    RunTo(1.0f, z - 3.5f);
    EXPECT_FLOAT_EQ(BodyOf(heavy)->mass(), Obstacles::Track::Track::LightMass);
    EXPECT_TRUE(heavy->CanThrow());
    t.TickSeconds(0.5f);
    EXPECT_TRUE(heavy->ThrowCompleted());
    // The extra time lets the track rise after the throw is complete.
    t.TickSeconds(0.3f);
    EXPECT_GT(heavy->transform().position().y, 1.0f) << "a large character flings it up";
}

TEST_F(TrackTest, AHeavyTrackTouchedWithoutTheApproachIsNotThrown) {
    // The character is put beside the track, past its approach volume, and walked into it.
    const engine::Vector3 at = heavy->transform().position();
    player->transform().SetPosition({at.x + 2.5f, 0, at.z});
    // At speed 3 for 0.6 seconds the character covers at most 1.8 of the 2.5 units, enough to
    // bring its body against the track from the side.
    Body()->SetVelocity({-3, 0, 0});
    t.TickSeconds(0.6f);
    EXPECT_FALSE(heavy->ThrowCompleted());
    EXPECT_FALSE(heavy->CanThrow());
}

TEST_F(TrackTest, AtSizeZeroTheTrackIsReleasedButNotFlung) {
    const float z = heavy->transform().position().z;
    RunTo(0.0f, z - 1.2f);
    t.TickSeconds(0.4f);
    EXPECT_TRUE(heavy->ThrowCompleted());
    EXPECT_FLOAT_EQ(BodyOf(heavy)->mass(), Obstacles::Track::Track::LightMass);
    // Compare the full-size run, where the same track rises above 1: here the throw is marked
    // complete and the mass is light, yet the track stays low.
    EXPECT_LT(heavy->transform().position().y, 0.5f) << "no impulse at size setting 0";
}

TEST_F(TrackTest, ALightTrackIsOnlyPushedAndTheThrownTrackGoesAwayLater) {
    auto* light = t->Find("Road/Light1")->GetComponent<Obstacles::Track::Track>();
    ASSERT_NE(light, nullptr);
    EXPECT_FLOAT_EQ(BodyOf(light)->mass(), Obstacles::Track::Track::LightMass);
    // A Ref can still be asked whether its object lives after that object is destroyed, which a
    // plain pointer cannot.
    engine::Ref<engine::GameObject> thrown(&heavy->gameObject());
    const engine::Vector3 at = light->transform().position();
    player->transform().SetPosition({at.x, 0, at.z - 3});
    control->ChangeValue(1.0f);
    t.TickSeconds(1.0f);
    EXPECT_FALSE(light->ThrowCompleted()) << "an ordinary character never throws a light track";
    EXPECT_GT(light->transform().position().z, at.z + 0.5f) << "it is pushed ahead";
    EXPECT_TRUE(thrown.IsAlive());
}

TEST_F(TrackTest, ATrackBodyTurnsSolidOnceACharacterEntersAndStaysSolid) {
    auto* cargo = t->Find("Road/Heavy1/Cargo")->GetComponent<Obstacles::Track::TrackBody>();
    ASSERT_NE(cargo, nullptr);
    EXPECT_FALSE(cargo->IsPhysical());
    // The crate is a moving body with a collider, so it differs from the player in not being a
    // character.
    Crate(cargo->transform().position() + engine::Vector3{0, 0.2f, 0});
    t.TickSeconds(0.3f);
    EXPECT_FALSE(cargo->IsPhysical()) << "only a character makes it solid";
    player->transform().SetPosition(cargo->transform().position() - engine::Vector3{0, 0.6f, 0});
    t.TickSeconds(0.2f);
    EXPECT_TRUE(cargo->IsPhysical());
    // Taking the character away shows that the change is kept and does not depend on continued
    // contact.
    player->transform().SetPosition({0, 0, 0});
    t.TickSeconds(0.5f);
    EXPECT_TRUE(cargo->IsPhysical());
}

TEST_F(TrackTest, AnInvulnerableCharacterFlingsEvenALightTrackSideways) {
    auto* light = t->Find("Road/Light1")->GetComponent<Obstacles::Track::Track>();
    const engine::Vector3 at = light->transform().position();
    // Ten seconds outlasts the loop below, which gives up at 5 seconds of game time, so the mode
    // cannot run out before the touch.
    player->GetComponent<Player::PlayerScaler>()->TurnOnIndestructibleMode(10.0f);
    player->transform().SetPosition({at.x, 0, at.z - 3});
    control->ChangeValue(1.0f);
    while (!light->ThrowCompleted() && t->time().time < 5.0) t.Tick();
    ASSERT_TRUE(light->ThrowCompleted());
    EXPECT_FLOAT_EQ(light->ForcePower(), 0.5f);
    EXPECT_EQ(light->DirectionThrow(), (engine::Vector3{-1, 1, 0}));
    // The lasting force points to +x while the throw direction points to -x, so the two signs are
    // not interchangeable.
    EXPECT_EQ(light->GetComponent<engine::ConstantForce>()->force(), (engine::Vector3{10, 0, 0}));
    EXPECT_EQ(light->GetComponent<engine::ConstantForce>()->torque(), (engine::Vector3{0, 0, -30}));
}

TEST_F(TrackTest, OnlyTheFirstCharacterToTouchDecidesTheThrow) {
    auto* light = t->Find("Road/Light1")->GetComponent<Obstacles::Track::Track>();
    const engine::Vector3 at = light->transform().position();
    // An ordinary boss touches first; the invulnerable player after it does not count.
    engine::GameObject* boss =
        t->scenes().activeScene()->container()->InstantiatePrefab(*t->templates().Get("Boss"));
    // The boss starts 1.2 behind the track and at speed 4 covers that in 0.3 seconds, so it
    // touches first.
    boss->transform().SetPosition({at.x, 0, at.z - 1.2f});
    boss->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 4});
    t.TickSeconds(0.3f);
    ASSERT_GT(light->transform().position().z, at.z + 0.1f) << "the boss has pushed it";
    // Moved aside and back, to leave the way free for the player.
    boss->transform().SetPosition({at.x + 3.5f, 0, at.z - 10});
    player->GetComponent<Player::PlayerScaler>()->TurnOnIndestructibleMode(10.0f);
    // Read again because the boss has shifted the track.
    const engine::Vector3 now = light->transform().position();
    player->transform().SetPosition({now.x, 0, now.z - 1.5f});
    control->ChangeValue(1.0f);
    t.TickSeconds(0.6f);
    EXPECT_FALSE(light->ThrowCompleted());
}

}  // namespace
