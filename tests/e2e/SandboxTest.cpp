/*
 * Plays the Sandbox scene from start to finish by dragging the on-screen slider. The fixture loads
 * the scene, finds the player and the finish line, and subscribes to two events whose handlers
 * write to `crossed` and `falls`. The tests tick the engine and then compare those records, the
 * transforms, the live camera or rendered pictures with what the run should give.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Resources.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"
#include "game/level/Finish.h"
#include "game/level/obstacles/beam/Beam.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/player/scaler/PlayerScaler.h"
#include "game/shop/PlayerStaticData.h"
#include "tests/support/GameFixture.h"

namespace {

using Player::TypeCharacter;

// The sandbox played the way a player plays it: through the slider on screen.
class SandboxTest : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame("Sandbox");
        ASSERT_EQ(t->scenes().GetActiveSceneName(), "Sandbox");
        player = t->Find("Player");
        ASSERT_NE(player, nullptr);
        finish = t->FindObjectOfType<Level::Finish>();
        ASSERT_NE(finish, nullptr);
        // Stores the engine time of the crossing as well, so that a test can measure the run from
        // its own starting point.
        crossedToken = Level::Finish::FinishHasBeenCrossed.Subscribe([this](TypeCharacter c) {
            crossed = {c, t->time().time};
        });
        fellToken = Obstacles::Beam::Beam::CharacterFell.Subscribe([this] { ++falls; });
    }
    // The handlers capture this fixture, while the events belong to the classes and outlive it.
    // Left subscribed, they would write into a destroyed object when a later test raises the
    // event.
    void TearDown() override {
        Level::Finish::FinishHasBeenCrossed.Unsubscribe(crossedToken);
        Obstacles::Beam::Beam::CharacterFell.Unsubscribe(fellToken);
    }

    // Drags the slider's handle to `value` and waits until the drag has been delivered.
    void DragSlider(float value) {
        ASSERT_TRUE(ui.SetSlider("SliderCanvas/Slider", value));
        // Stops after 20 frames at the latest, so input that is never delivered cannot hang the
        // test.
        for (int i = 0; i < 20 && engine::ui::UISystem::Of(t.engine()).HasQueuedInput(); ++i)
            t.Tick();
    }
    float PlayerZ() const { return player->transform().position().z; }

    engine::ui::UIDriver ui{t.engine()};
    engine::GameObject* player = nullptr;
    Level::Finish* finish = nullptr;
    // Empty until the finish event fires, which is what the waiting loops test for.
    std::optional<std::pair<TypeCharacter, double>> crossed;
    int falls = 0;
    engine::EventToken crossedToken = 0;
    engine::EventToken fellToken = 0;
};

// Predicts the arrival from distance and speed, then holds the time stamped by the finish event to
// within 0.35 s of it on either side.
TEST_F(SandboxTest, ADragStartsTheRunAndALargeCharacterCrossesTheFinishInTheTimeItsSpeedGives) {
    t.TickSeconds(1.0f);
    EXPECT_NEAR(PlayerZ(), 0.0f, 0.01f) << "nobody runs before the slider is touched";

    // Taken before the drag, because the character may already run during the frames DragSlider
    // ticks.
    const double dragStarted = t->time().time;
    DragSlider(1.0f);
    EXPECT_FLOAT_EQ(ui.FindWidget<engine::ui::Slider>("SliderCanvas/Slider")->value(), 1.0f);

    auto data = t->resources().Load<StaticData::PlayerStaticData>("StaticData/PlayerStaticData");
    const float speed = data->PlayerSpeed();
    const float maxScale = data->MinMaxScale().y;
    auto* scaler = player->GetComponent<Player::PlayerScaler>();
    // The line's near face, less the reach of the grown character's capsule in front of it.
    const auto& line = finish->transform();
    // Measured from z 0, where the character was just seen to stand. A line at z 20 that is 1
    // deep, with a maximum scale of 2, gives 20 - 0.5 - 0.7 = 18.8.
    const float distance = line.position().z - line.lossyScale().z * 0.5f - 0.35f * maxScale;
    const double predicted = distance / speed;
    // The loop below waits a second beyond the latest accepted time, so a slightly late arrival
    // fails on its measured time and not as a missing one.
    const double margin = 0.35;

    while (!crossed && t->time().time - dragStarted < predicted + margin + 1.0) t.Tick();
    ASSERT_TRUE(crossed.has_value())
        << "the character never reached the finish; it stands at z " << PlayerZ();
    EXPECT_EQ(crossed->first, TypeCharacter::Player);
    EXPECT_LE(crossed->second - dragStarted, predicted + margin);
    EXPECT_GE(crossed->second - dragStarted, predicted - margin);
    EXPECT_EQ(falls, 0) << "a grown character spans the crack";
    EXPECT_GT(scaler->GetScale(), maxScale * 0.9f) << "the character grew on the way";

    // It stops, turns back towards the camera and the finish camera takes over.
    const float stoppedAt = PlayerZ();
    t.TickSeconds(1.5f);
    EXPECT_NEAR(PlayerZ(), stoppedAt, 0.05f);
    // The run goes towards positive z, so a forward z of -1 means a full turn back.
    EXPECT_NEAR(player->transform().forward().z, -1.0f, 0.01f);
    auto* live = engine::CameraBrain::Of(t.engine()).LiveCamera();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->gameObject().name(), "FinishCamera");
    EXPECT_FALSE(
        ui.FindWidget<engine::ui::Slider>("SliderCanvas/Slider")->gameObject().activeSelf());
}

// The slider stays at its lowest value, and the eight seconds cover both the run to the crack and
// a drop below y -5. The count must be exactly 1, so a fall reported twice fails too.
TEST_F(SandboxTest, ASmallCharacterFallsThroughTheCrackAndTheFallIsReported) {
    DragSlider(0.0f);
    t.TickSeconds(8.0f);
    EXPECT_FALSE(crossed.has_value());
    EXPECT_EQ(falls, 1);
    EXPECT_LT(player->transform().position().y, -5.0f);
    auto* live = engine::CameraBrain::Of(t.engine()).LiveCamera();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->follow(), nullptr) << "the camera lets the character drop out of view";
}

// What a player sees: the sandbox drawn at the start, running small, running large and at
// the finish. Needs a display (run under xvfb-run); SR_SANDBOX_PNG_DIR keeps the pictures.
TEST_F(SandboxTest, TheCharacterIsInViewAndWearsItsSkinThroughoutTheRun) {
    engine::GlContextOptions options;
    options.Title = "sandbox look";
    options.Width = 540;
    options.Height = 960;
    options.Hidden = true;
    options.VSync = false;
    // The context outlives the fixture's engine, whose renderer still needs it when it goes.
    static std::string error;
    // Opened once and kept; a null result means no display, and the test is skipped with the
    // stored reason.
    static std::unique_ptr<engine::GlContext> context = engine::GlContext::Open(options, &error);
    if (!context) GTEST_SKIP() << "no display: " << error;
    auto& renderer = t->AddSystem(std::make_unique<engine::Renderer>(t.engine(), *context));
    ASSERT_TRUE(renderer.ok());
    const char* keep = std::getenv("SR_SANDBOX_PNG_DIR");
    const std::filesystem::path dir = keep ? keep : ::testing::TempDir();

    const int w = 540, h = 960;
    // The ASSERTs in here leave the lambda and not the test, so the later pictures are still taken
    // after one fails.
    auto shoot = [&](const std::string& name) {
        engine::Bitmap shot = renderer.RenderToImage(w, h);
        EXPECT_TRUE(shot.WritePng(dir / ("sandbox_" + name + ".png")));
        // Up the character's middle, from its feet to the top of its head, the main camera
        // sees its blue skin (the pose decides where exactly).
        auto* camera = engine::Camera::Main(t.engine());
        int blue = 0;
        // Heights are in the character's own space and go through its transform, so the same 34 or
        // so samples fit it both small and large.
        for (float y = 0.1f; y < 1.8f; y += 0.05f) {
            engine::Vector3 at =
                camera->WorldToScreenPoint(player->transform().TransformPoint({0, y, 0}), {w, h});
            ASSERT_GT(at.z, 0.0f) << name << ": the character is behind the camera";
            ASSERT_TRUE(at.x > 0 && at.x < w && at.y > 0 && at.y < h) << name << ": out of view";
            // Screen y counts up from the bottom and bitmap rows down from the top: y 100 in a
            // picture 960 high is row 859.
            engine::Color c = shot.At(static_cast<int>(at.x), h - 1 - static_cast<int>(at.y));
            // Blue has to exceed red by a clear step, so white and grey pixels do not count as
            // skin.
            if (c.b > c.r + 0.25f) ++blue;
        }
        EXPECT_GE(blue, 8) << name << ": the blue skin is not where the character is";
    };

    t.TickSeconds(0.5f);
    shoot("start");
    DragSlider(0.25f);
    t.TickSeconds(1.0f);
    shoot("small");
    DragSlider(1.0f);
    t.TickSeconds(2.4f);
    shoot("large");
    while (!crossed && t->time().time < 20.0) t.Tick();
    ASSERT_TRUE(crossed.has_value());
    // Leaves time for the turn and the change of camera, which the first test finds done after 1.5
    // s.
    t.TickSeconds(1.6f);
    shoot("finish");
}

}  // namespace
