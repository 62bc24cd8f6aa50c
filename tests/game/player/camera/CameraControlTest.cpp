/*
 * Checks which level camera is live and how far back it films. The slider value picks a target
 * offset between a near and a far position, and the follow offset moves towards it frame by frame.
 * A finish crossing by the player hands over from the simple to the finish camera, and a reported
 * fall makes the live camera let go of the character. Expected offsets are worked out from the
 * loaded camera data, so they follow changes to it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/FollowOffsetBody.h"
#include "engine/camera/VirtualCamera.h"
#include "game/player/boss/ControlBoss.h"
#include "game/player/camera/CameraControl.h"
#include "game/player/camera/CameraStaticData.h"
#include "tests/game/player/SandboxFixture.h"

namespace {

using GameCamera::TypeCamera;

class CameraControlTest : public support::SandboxFixture {
protected:
    void SetUp() override {
        SandboxFixture::SetUp();
        cameras = t->FindObjectOfType<GameCamera::CameraControl>();
        ASSERT_NE(cameras, nullptr);
        data = SceneContainer().TryResolve<StaticData::CameraStaticData>();
        ASSERT_NE(data, nullptr);
    }
    // A missing type is reported as a failure, but the reference still has to point at something,
    // so the first entry is returned. That needs a list with at least one entry.
    const StaticData::CameraPositionsToTarget& Entry(TypeCamera type) const {
        for (const auto& entry : data->CameraPositions())
            if (entry.TypeCamera == type) return entry;
        ADD_FAILURE() << "no camera data for type " << static_cast<int>(type);
        return data->CameraPositions().front();
    }
    // The result of the lookup is used unchecked, so the name must be that of a camera under
    // "LevelCameras" in the scene.
    engine::VirtualCamera* Camera(const std::string& name) {
        return t->Find("LevelCameras/" + name)->GetComponent<engine::VirtualCamera>();
    }
    engine::Vector3 Offset(const std::string& name) {
        return Camera(name)->GetFollowOffsetBody()->FollowOffset;
    }

    GameCamera::CameraControl* cameras = nullptr;
    StaticData::CameraStaticData* data = nullptr;
};

TEST_F(CameraControlTest, AnOrdinaryLevelFilmsThroughTheSimpleCamera) {
    t.Tick();
    EXPECT_EQ(cameras->CurrentLevelCamera()->TypeCamera(), TypeCamera::SimpleCamera);
    // The live camera is the one raised to priority 1 while the others stay at 0; the brain's
    // choice is compared with that below.
    EXPECT_EQ(Camera("SimpleCamera")->priority(), 1);
    EXPECT_EQ(Camera("BossCamera")->priority(), 0);
    EXPECT_EQ(Camera("FinishCamera")->priority(), 0);
    EXPECT_EQ(engine::CameraBrain::Of(t.engine()).LiveCamera(), Camera("SimpleCamera"));
}

struct OffsetCase {
    const char* name;
    float value;
    float share;  // of the way from the near offset to the far one
};

class CameraOffsetTest : public CameraControlTest,
                         public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(CameraOffsetTest, TheOffsetFollowsTheRequestNotTheCharactersActualSize) {
    engine::GameObject* boss = Spawn("Boss", {1.2f, 0, 0});
    auto* bossControl = boss->GetComponent<Boss::ControlBoss>();
    const auto& entry = Entry(TypeCamera::SimpleCamera);
    // Only the player's slider counts, fed here through the boss's unclamped control
    // standing in for it: the cameras read the control they were given.
    bossControl->ChangeValue(GetParam().value);
    // The value is held to 0 to 1 before it is used as a share of the way: -2 gives the near
    // offset, 3 the far one, and 0.5 the point midway.
    EXPECT_TRUE(engine::math::Approximately(
        cameras->ComputeTargetPosition(GetParam().value),
        entry.MinPositionToTarget +
            (entry.MaxPositionToTarget - entry.MinPositionToTarget) * GetParam().share));
}

// The last argument makes each case's name part of the test name, so names must be unique and free
// of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, CameraOffsetTest,
                         ::testing::Values(OffsetCase{"BelowRangeIsNear", -2.0f, 0.0f},
                                           OffsetCase{"AboveRangeIsFar", 3.0f, 1.0f},
                                           OffsetCase{"HalfWay", 0.5f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraControlTest, TheOffsetApproachesTheTargetSmoothlyAndJumpsOnALongFrame) {
    const auto& entry = Entry(TypeCamera::SimpleCamera);
    t.Tick();
    // Read after one tick and before the slider changes, this is the starting point of the single
    // smoothing step checked next.
    const engine::Vector3 before = Offset("SimpleCamera");
    control->ChangeValue(1.0f);
    t.Tick();
    const engine::Vector3 target = entry.MaxPositionToTarget;
    // One frame covers smoothing speed times frame time of the remaining distance. The step is a
    // share of what is left, so the approach slows as it nears the target.
    const float share = data->SmoothingSpeed() * support::TestEngine::FrameTime;
    EXPECT_TRUE(
        engine::math::Approximately(Offset("SimpleCamera"), before + (target - before) * share));

    // Frame time times the smoothing speed reaching 1: there in one frame.
    t.Tick(1, 1.0f / data->SmoothingSpeed());
    EXPECT_TRUE(engine::math::Approximately(Offset("SimpleCamera"), target));
}

TEST_F(CameraControlTest, TheGrownCharacterIsFilmedFromFartherBack) {
    // Gives the camera time to settle at the starting size, so the first distance is not taken
    // during the approach.
    t.TickSeconds(1.0f);
    // Held by reference, so the second distance below reads the camera's new position and not a
    // copy of the old one.
    const auto& camera = engine::CameraBrain::Of(t.engine()).MainCamera()->transform();
    const float nearDistance = glm::length(camera.position() - player->transform().position());
    control->ChangeValue(1.0f);
    t.TickSeconds(3.0f);
    const float farDistance = glm::length(camera.position() - player->transform().position());
    EXPECT_GT(farDistance, nearDistance * 1.5f);
}

TEST_F(CameraControlTest, OnlyThePlayerCrossingTheFinishBringsTheFinishCamera) {
    t.Tick();
    // The crossing is announced directly, without running anyone to the line. The boss goes first,
    // while the simple camera is still live, to show that his crossing changes nothing.
    Level::Finish::FinishHasBeenCrossedInvoke(Player::TypeCharacter::Boss);
    t.Tick();
    EXPECT_EQ(cameras->CurrentLevelCamera()->TypeCamera(), TypeCamera::SimpleCamera);
    EXPECT_EQ(engine::CameraBrain::Of(t.engine()).LiveCamera(), Camera("SimpleCamera"));

    Level::Finish::FinishHasBeenCrossedInvoke(Player::TypeCharacter::Player);
    // The brain's live camera is compared only after a tick, which gives it a frame to act on the
    // new priorities.
    t.Tick();
    EXPECT_EQ(cameras->CurrentLevelCamera()->TypeCamera(), TypeCamera::FinishCamera);
    // The handover swaps the priorities, so the old camera drops to 0 as the new one rises to 1.
    EXPECT_EQ(Camera("FinishCamera")->priority(), 1);
    EXPECT_EQ(Camera("SimpleCamera")->priority(), 0);
    EXPECT_EQ(engine::CameraBrain::Of(t.engine()).LiveCamera(), Camera("FinishCamera"));
    // The finish camera's offset follows the slider too.
    t.Tick(1, 1.0f / data->SmoothingSpeed());
    // A frame lasting 1 / smoothing speed covers the whole remaining way, so the offset can be
    // compared with its target at once.
    EXPECT_TRUE(engine::math::Approximately(Offset("FinishCamera"),
                                            cameras->ComputeTargetPosition(control->GetValue())));
}

TEST_F(CameraControlTest, AfterAFallTheCameraStaysWhereItStands) {
    Movement()->MoveForward();
    t.TickSeconds(0.5f);
    // The fall is announced through the shared event while the player is still running, so the
    // camera has a moving target to let go of.
    Obstacles::Beam::Beam::CharacterFellInvoke();
    t.Tick();
    auto* live = Camera("SimpleCamera");
    // Both links have to be cleared: with follow left the camera would still move, and with lookAt
    // left it would still turn after the runner.
    EXPECT_EQ(live->follow(), nullptr);
    EXPECT_EQ(live->lookAt(), nullptr);
    const engine::Vector3 standing = live->transform().position();
    t.TickSeconds(1.0f);
    // Proves that the player ran on, so the camera's unchanged position is not just the result of
    // a target standing still.
    EXPECT_GT(player->transform().position().z, 5.0f);
    EXPECT_TRUE(engine::math::Approximately(live->transform().position(), standing));
}

}  // namespace
