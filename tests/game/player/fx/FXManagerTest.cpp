/*
 * Runs the pooled effects manager on a headless engine and follows an effect from its key's pool,
 * through playing at a position or under a parent, back to the pool once its time is up. The
 * fixture makes one manager per test, and Playing() gathers the running particle systems from the
 * engine, so a test can set what waits against what plays. Further cases cover a stopped game
 * clock, the one shared manager and the example buttons, which are pressed by message name.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/runtime/TemplateLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/fx/ExampleFxManager.h"
#include "game/player/fx/FXManager.h"
#include "tests/support/TestEngine.h"

namespace {

using Helpers::FxManager::FxEnum;
using Helpers::FxManager::FXManager;

// The real effects manager template with the authored settings (two copies of each effect
// made at start), on a bare headless engine.
class FXManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* prototype = t->templates().Get("FXManager");
        ASSERT_NE(prototype, nullptr);
        manager = t->Instantiate(*prototype)->GetComponent<FXManager>();
        ASSERT_NE(manager, nullptr);
        // The tick gives the new object its first frame, so the copies made at start are in their
        // pools before a test counts them.
        t.Tick();
    }
    std::vector<engine::ParticleSystem*> Playing() const {
        std::vector<engine::ParticleSystem*> playing;
        for (auto* ps : t.engine().FindObjectsOfType<engine::ParticleSystem>())
            if (ps->IsPlaying()) playing.push_back(ps);
        return playing;
    }

    mutable support::TestEngine t;
    FXManager* manager = nullptr;
};

TEST_F(FXManagerTest, ARunDryPoolMakesACopyThatJoinsThePoolWhenItsTimeIsUp) {
    ASSERT_EQ(FXManager::Instance(), manager);
    EXPECT_EQ(manager->PooledCount("PSRed"), 2);
    EXPECT_EQ(manager->PooledCount("PSGreen"), 2);
    EXPECT_TRUE(Playing().empty()) << "the copies made at start wait stopped";

    // Three requests meet two waiting copies: two empty the pool and the third has to be made on
    // the spot, so three play while the count stays at 0.
    for (int i = 0; i < 3; ++i) manager->SpawnFX(FxEnum::PSRed, {1, 2, 3}, 0.5f);
    EXPECT_EQ(manager->PooledCount("PSRed"), 0);
    EXPECT_EQ(Playing().size(), 3u);
    for (auto* ps : Playing()) EXPECT_NEAR(ps->transform().position().y, 2.0f, 1e-5f);

    // 0.6 s outlasts the 0.5 s life. The extra copy is kept as well, so the pool grows from 2 to
    // 3.
    t.TickSeconds(0.6f);
    EXPECT_EQ(manager->PooledCount("PSRed"), 3);
    EXPECT_EQ(manager->PooledCount("PSGreen"), 2) << "keys keep their own pools";
    t.Tick(60);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(FXManagerTest, AnEffectFollowsItsParentWhilePlayingAndIsLetGoBeforeItIsPooled) {
    auto* carrier = t->CreateGameObject("Carrier");
    manager->SpawnFX(FxEnum::PSBlue, {0, 1, 0}, &carrier->transform(), 0.5f);
    ASSERT_EQ(Playing().size(), 1u);
    engine::ParticleSystem* effect = Playing().front();
    EXPECT_EQ(effect->transform().parent(), &carrier->transform());
    // No tick follows the move, so reading x = 4 at once shows the effect hanging on the carrier's
    // transform.
    carrier->transform().SetPosition({4, 0, 0});
    EXPECT_NEAR(effect->transform().position().x, 4.0f, 1e-5f);

    t.TickSeconds(0.6f);
    // A pooled copy left under the carrier would go on moving with it.
    EXPECT_EQ(effect->transform().parent(), nullptr);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(manager->PooledCount("PSBlue"), 2);
}

TEST_F(FXManagerTest, APausedGameStillGetsItsEffectsBack) {
    // With the time scale at 0 scaled time stands still, so the return has to be timed in unscaled
    // time. The list of one effect makes the random choice certain.
    t->SetTimeScale(0.0f);
    manager->SpawnRandomFX({FxEnum::PSGreen}, {0, 0, 0}, 1.0f);
    EXPECT_EQ(manager->PooledCount("PSGreen"), 1);
    t.TickSeconds(1.1f);
    EXPECT_EQ(manager->PooledCount("PSGreen"), 2);
}

TEST_F(FXManagerTest, TheFirstManagerStaysTheOneAndWithoutOneThereIsAnErrorLine) {
    // Held weakly: the newcomer's object is destroyed at the end of the frame.
    engine::Ref<engine::GameObject> second(t->Instantiate(*t->templates().Get("FXManager")));
    t.Tick();
    EXPECT_EQ(FXManager::Instance(), manager);
    EXPECT_FALSE(second) << "the newcomer's object goes";

    t->DestroyImmediate(manager->gameObject());
    engine::LogCapture log;
    // The lookup itself writes the error line, which is why the capture is opened before it.
    EXPECT_EQ(FXManager::Instance(), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "No FxManager Instance was created in scene"));
}

TEST_F(FXManagerTest, TheExampleButtonsPlayTheirEffectAtTheOriginForOneSecond) {
    auto* example = t->CreateGameObject("Example")
                        ->AddComponent<Helpers::FxManager::Example::ExampleFxManager>();
    for (const char* button : {"Red", "Green", "Blue"})
        EXPECT_TRUE(example->gameObject().SendMessage(button));
    EXPECT_EQ(Playing().size(), 3u);
    for (auto* ps : Playing()) EXPECT_NEAR(glm::length(ps->transform().position()), 0.0f, 1e-5f);
    // The two checks bracket the one second: at 0.9 s a red copy is still out (2 - 1 = 1), at 1.1
    // s it is back.
    t.TickSeconds(0.9f);
    EXPECT_EQ(manager->PooledCount("PSRed"), 1);
    t.TickSeconds(0.2f);
    EXPECT_EQ(manager->PooledCount("PSRed"), 2);
}

}  // namespace
