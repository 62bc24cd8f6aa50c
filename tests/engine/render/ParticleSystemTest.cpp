/*
 * Drives a particle system through simulated time and checks it by counting and measuring its
 * particles. The fixture builds a silent system with no steady emission, and each test adds the
 * rate, bursts or shape it needs. Time moves in two ways: ticking the test engine runs the system
 * as a game frame would, while Simulate steps one system directly by an exact amount. Particles
 * come from playing or from Emit, which needs no Play.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

// Particle systems run headless: the engine here has no renderer at all.
class Particles : public ::testing::Test {
protected:
    // Set up like a scene file does: fields first, then the object wakes.
    ParticleSystem* Make(bool playOnAwake = false) {
        auto* object = test->CreateGameObject("Dust");
        // The component is added while the object is inactive, so it does not wake until the
        // settings below are in place. Waking it first would decide play-on-awake before the flag
        // had been set.
        object->SetActive(false);
        auto* p = object->AddComponent<ParticleSystem>();
        p->SetPlayOnAwake(playOnAwake);
        // With no steady emission, a count comes from nothing but the bursts, rate or Emit calls
        // of the test itself.
        p->SetEmissionRate(0);
        p->SetStartLifetime(1.0f);
        p->SetStartSpeed(0.0f);
        object->SetActive(true);
        return p;
    }
    support::TestEngine test;
};

TEST_F(Particles, PlayOnAwakeStartsWithTheObject) {
    auto* p = Make(true);
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_FALSE(Make(false)->IsPlaying());
}

TEST_F(Particles, EmissionRateLetsOutParticlesPerSecond) {
    auto* p = Make();
    p->SetEmissionRate(30);
    p->SetStartLifetime(10.0f);
    p->Play();
    // Sixty ticks of 1/60 s make one second, so a rate of 30 gives 30 particles, and with a
    // lifetime of ten seconds none has died yet. The tolerance of one covers rounding in the
    // summed time steps.
    test.Tick(60, 1.0f / 60);
    EXPECT_NEAR(p->particleCount(), 30, 1);
}

TEST_F(Particles, BurstsFireOncePerCycleEvenAcrossALongFrame) {
    auto* p = Make();
    p->SetDuration(1.0f);
    p->SetStartLifetime(10.0f);
    // Effect time stops at 0.25, 0.75 and 1.55. The first stop has passed the burst at 0 (5), the
    // second also the one at 0.5 (12). The third passes 1.0, then 0 and 0.5 of the next cycle,
    // adding 3 + 5 + 7 for 27. A burst placed exactly at the duration still belongs to the cycle
    // that ends there.
    p->SetBursts({{0.0f, 5}, {0.5f, 7}, {1.0f, 3}});
    p->Play();
    p->Simulate(0.25f);
    EXPECT_EQ(p->particleCount(), 5);
    p->Simulate(0.5f);
    EXPECT_EQ(p->particleCount(), 12);
    // One long step over the end of the cycle and into the next one.
    p->Simulate(0.8f);
    EXPECT_EQ(p->particleCount(), 5 + 7 + 3 + 5 + 7);
}

TEST_F(Particles, OneShotEndsWhenItsLastParticleDies) {
    auto* p = Make();
    p->SetLooping(false);
    p->SetDuration(0.5f);
    p->SetStartLifetime(1.0f);
    p->SetBursts({{0.0f, 10}});
    p->Play();
    // Emission ended at 0.5 s, but the ten particles are 0.6 s into a life of 1.0 s. The second
    // step brings them to 1.2 s, past their end.
    test.TickSeconds(0.6f);
    EXPECT_FALSE(p->IsEmitting());
    EXPECT_TRUE(p->IsPlaying()) << "its particles are still in flight";
    test.TickSeconds(0.6f);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(Particles, StopEndsPlayingAndLetsParticlesFinishUnlessCleared) {
    auto* p = Make();
    p->SetStartLifetime(5.0f);
    p->Emit(4);
    p->Play();
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_TRUE(p->IsAlive());
    test.Tick(3);
    EXPECT_EQ(p->particleCount(), 4);
    // Stop alone leaves the four live particles to age out; the true argument removes them at
    // once.
    p->Stop(true);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(Particles, SimulationSpeedScalesEffectTime) {
    auto* slow = Make();
    auto* fast = Make();
    for (auto* p : {slow, fast}) {
        p->SetLooping(false);
        p->SetDuration(1.0f);
        p->SetBursts({{0.0f, 1}});
        p->Play();
    }
    // After 0.6 s the fast effect is at 1.2 s, past both its duration and its particle's life, and
    // the slow one at 0.3 s. After 2.1 s the slow one reaches 1.05 s and ends too.
    slow->SetSimulationSpeed(0.5f);
    fast->SetSimulationSpeed(2.0f);
    test.TickSeconds(0.6f);
    EXPECT_FALSE(fast->IsPlaying());
    EXPECT_TRUE(slow->IsPlaying());
    test.TickSeconds(1.5f);
    EXPECT_FALSE(slow->IsPlaying());
}

TEST_F(Particles, GravityPullsParticlesDown) {
    auto* p = Make();
    p->SetGravity(1.0f);
    p->SetStartLifetime(5.0f);
    p->Emit(1);
    // The whole second is one step that updates velocity before position, so the particle falls
    // about 9.81 units, not the 4.9 of exact motion. Splitting the step would break the position
    // check below.
    p->Simulate(1.0f);
    EXPECT_NEAR(p->particles()[0].Velocity.y, -9.81f, 1e-3f);
    EXPECT_LT(p->particles()[0].Position.y, -9.0f);
}

TEST_F(Particles, LocalParticlesFollowTheObjectWorldParticlesStayBehind) {
    auto* local = Make();
    auto* world = Make();
    world->SetSpace(ParticleSpace::World);
    local->SetStartLifetime(10.0f);
    world->SetStartLifetime(10.0f);
    local->Emit(1);
    world->Emit(1);
    // The move comes after the emission, so it shows which space the stored positions belong to.
    // No shape is set here, and the tolerance of 0.6 leaves room for a start off the centre.
    for (auto* p : {local, world}) p->transform().SetPosition({10, 0, 0});
    EXPECT_NEAR(local->WorldPosition(local->particles()[0]).x, 10.0f, 0.6f);
    EXPECT_NEAR(world->WorldPosition(world->particles()[0]).x, 0.0f, 0.6f);
}

TEST_F(Particles, ShapesEmitInsideTheirVolumeAndCone) {
    struct Case {
        ParticleShape shape;
        float radius, angle;
        Vector3 box;
    };
    const Case cases[] = {{ParticleShape::Sphere, 2.0f, 0, {}},
                          {ParticleShape::Cone, 1.0f, 30.0f, {}},
                          {ParticleShape::Box, 0, 0, {2, 4, 6}}};
    for (const Case& c : cases) {
        auto* p = Make();
        p->SetShape(c.shape, c.radius, c.angle, c.box);
        p->SetStartSpeed(1.0f);
        p->SetStartLifetime(10.0f);
        // Nothing is simulated afterwards, so the positions checked are those the particles were
        // born at.
        p->Emit(200);
        for (const Particle& q : p->particles()) {
            const Vector3 at = q.Position;
            if (c.shape == ParticleShape::Sphere) {
                EXPECT_LE(glm::length(at), 2.0f + 1e-4f);
            } else if (c.shape == ParticleShape::Cone) {
                // A cone emits from a flat disc at z = 0 and opens along +z. The angle is measured
                // from that axis to the side, so 30 allows a full opening of 60 degrees.
                EXPECT_NEAR(at.z, 0.0f, 1e-5f);
                EXPECT_LE(glm::length(Vector2(at)), 1.0f + 1e-4f);
                float lean = std::acos(glm::normalize(q.Velocity).z) * math::Rad2Deg;
                EXPECT_LE(lean, 30.0f + 1e-3f);
            } else {
                // The box is given by its full size, so {2, 4, 6} allows 1, 2 and 3 either side of
                // the centre.
                EXPECT_LE(std::fabs(at.x), 1.0f);
                EXPECT_LE(std::fabs(at.y), 2.0f);
                EXPECT_LE(std::fabs(at.z), 3.0f);
            }
        }
    }
}

TEST_F(Particles, ColourAndSizeChangeOverLife) {
    auto* p = Make();
    p->SetStartColor({1, 1, 1, 1});
    p->SetColorOverLife({{0.0f, {1, 0, 0, 1}}, {1.0f, {0, 0, 1, 0}}});
    p->SetStartSize(2.0f);
    p->Emit(1);
    Particle q = p->particles()[0];
    // Ageing a copy to half its life reads the curve without simulating. Halfway from opaque red
    // to clear blue is 0.5 red, 0.5 blue and 0.5 alpha.
    q.Age = 0.5f * q.Lifetime;
    Color mid = p->ColorOf(q);
    EXPECT_NEAR(mid.r, 0.5f, 1e-4f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-4f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-4f);
    EXPECT_EQ(p->SizeOf(q), 2.0f);
}

TEST_F(Particles, SameSeedSameEffect) {
    // No seed is set, so both systems start from the same default one.
    auto* a = Make();
    auto* b = Make();
    for (auto* p : {a, b}) {
        p->SetShape(ParticleShape::Sphere, 1.0f);
        p->SetStartSpeed({1.0f, 3.0f});
        p->Emit(20);
    }
    ASSERT_EQ(a->particleCount(), b->particleCount());
    // Positions must be equal to the last bit, so both systems have to draw their random numbers
    // in the same order.
    for (int i = 0; i < a->particleCount(); ++i)
        EXPECT_EQ(a->particles()[i].Position, b->particles()[i].Position);
}

TEST_F(Particles, MaxParticlesCapsTheCount) {
    auto* p = Make();
    p->SetMaxParticles(10);
    // The 40 particles over the limit are dropped, and those already alive are kept.
    p->Emit(50);
    EXPECT_EQ(p->particleCount(), 10);
}

TEST_F(Particles, DisablingClearsAndStops) {
    auto* p = Make(true);
    p->Emit(5);
    p->gameObject().SetActive(false);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(p->particleCount(), 0);
}

}  // namespace
}  // namespace engine
