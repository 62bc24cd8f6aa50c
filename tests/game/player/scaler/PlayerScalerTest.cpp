/*
 * Checks how a character's size follows the value of its control. The value, clamped to 0..1,
 * picks a target between the smallest and the largest size in the static data, and each frame
 * closes a share of the remaining gap equal to frame time times scale speed, at most all of it.
 * The cases set a control and a size, tick, and compare with that formula. The rest covers the
 * invulnerable status and a boss, whose own control drives it independently of the slider.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/player/boss/ControlBoss.h"
#include "game/shop/PlayerStaticData.h"
#include "tests/game/player/SandboxFixture.h"

namespace {

class PlayerScalerTest : public support::SandboxFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since the service looked up next belongs to the sandbox it
        // builds.
        SandboxFixture::SetUp();
        data = Service<StaticData::PlayerStaticData>();
        ASSERT_NE(data, nullptr);
        minScale = data->MinMaxScale().x;
        maxScale = data->MinMaxScale().y;
    }
    // Writes the transform directly and leaves the control alone, so the scaler finds a size that
    // nobody requested.
    void SetScale(float s) { player->transform().SetLocalScale(engine::Vector3(s)); }
    float Scale() const { return Scaler()->GetScale(); }

    StaticData::PlayerStaticData* data = nullptr;
    float minScale = 0;
    float maxScale = 0;
};

struct ApproachCase {
    const char* name;
    float control;
    float dt;
    float start;  // 0: the smallest size
    // The expected scale after one frame, as the share of the way from start to the
    // target (-1: the target of a value clamped to 0..1, reached exactly).
    float targetValue;
};

class ScaleApproachTest : public PlayerScalerTest,
                          public ::testing::WithParamInterface<ApproachCase> {};

TEST_P(ScaleApproachTest, EachFrameClosesTheShareOfTheGapThatFrameTimeAndSpeedGive) {
    const ApproachCase& c = GetParam();
    control->ChangeValue(c.control);
    SetScale(c.start > 0 ? c.start : minScale);
    const float start = Scale();
    const float target = minScale + (maxScale - minScale) * c.targetValue;
    // With a speed of 6, for example, a frame of 1/60 s closes 0.1 of the gap, while 0.3 s would
    // give 1.8 and is cut to 1, so the size lands on the target and does not overshoot.
    const float share = std::min(1.0f, c.dt * data->ScaleSpeed());
    t.Tick(1, c.dt);
    EXPECT_NEAR(Scale(), start + (target - start) * share, 1e-4f);
    // Every axis carries the same size.
    EXPECT_FLOAT_EQ(player->transform().localScale().y, Scale());
    EXPECT_FLOAT_EQ(player->transform().localScale().z, Scale());
}

// Requests of -0.4 and 1.7 are not refused but act as 0 and 1. The first starts from size 2
// because from the smallest size there would be no gap to close.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleApproachTest,
    ::testing::Values(ApproachCase{"HalfRequest", 0.5f, 1.0f / 60, 0, 0.5f},
                      ApproachCase{"FullRequest", 1.0f, 1.0f / 60, 0, 1.0f},
                      ApproachCase{"BelowZeroTargetsTheSmallest", -0.4f, 1.0f / 60, 2.0f, 0.0f},
                      ApproachCase{"AboveOneTargetsTheLargest", 1.7f, 1.0f / 60, 0, 1.0f},
                      ApproachCase{"ALongFrameReachesTheTarget", 0.75f, 0.3f, 0, 0.75f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerScalerTest, ASizeSetFromOutsideReturnsToTheRequestAtTheSameRate) {
    t.TickSeconds(3.0f);
    const float settled = Scale();
    EXPECT_NEAR(settled, minScale + (maxScale - minScale) * 0.18f, 1e-3f);
    SetScale(settled * 2);
    t.Tick();
    const float share = data->ScaleSpeed() * support::TestEngine::FrameTime;
    // Doubling the size leaves a gap of exactly the settled size, so one frame takes off that size
    // times the share.
    EXPECT_NEAR(Scale(), settled * 2 + (settled - settled * 2) * share, 1e-4f);
    t.TickSeconds(3.0f);
    EXPECT_NEAR(Scale(), settled, 1e-3f);
}

TEST_F(PlayerScalerTest, TheInvulnerableModeAnnouncesItselfAndEndsAfterItsTime) {
    Player::PlayerScaler* scaler = Scaler();
    int raised = 0;
    scaler->ActivatedInvulnerable.Subscribe(*player, [&] { ++raised; });

    // Even a mode of no length is announced and sets the status at once; it ends in the frames
    // that follow.
    scaler->TurnOnIndestructibleMode(0.0f);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(scaler->Status(), Player::PlayerStatus::Invulnerable);
    t.Tick(2);
    EXPECT_EQ(scaler->Status(), Player::PlayerStatus::Ordinary);

    // Two modes overlap: the one that ends first ends the status.
    scaler->TurnOnIndestructibleMode(2.0f);
    t.TickSeconds(0.5f);
    scaler->TurnOnIndestructibleMode(0.5f);
    // Each call is announced, also while the status is already invulnerable: 0 s, 2 s and 0.5 s
    // make three.
    EXPECT_EQ(raised, 3);
    // The second mode began at 0.5 s and ends at 1.0 s. At 1.1 s the status is ordinary, though
    // the first would have run until 2.0 s.
    t.TickSeconds(0.6f);
    EXPECT_EQ(scaler->Status(), Player::PlayerStatus::Ordinary);
}

TEST_F(PlayerScalerTest, ABossFollowsItsOwnControlAndIgnoresTheSlider) {
    engine::GameObject* boss = Spawn("Boss", {1.2f, 0, 0});
    ASSERT_NE(boss, nullptr);
    auto* bossScaler = boss->GetComponent<Player::PlayerScaler>();
    auto* bossControl = boss->GetComponent<Boss::ControlBoss>();
    ASSERT_NE(bossControl, nullptr);
    EXPECT_EQ(bossScaler->TypeCharacter(), Player::TypeCharacter::Boss);
    EXPECT_EQ(bossScaler->Control(), static_cast<GameInput::IControl*>(bossControl));
    EXPECT_FLOAT_EQ(bossControl->GetValue(), 0.18f);

    // The two controls are sent to opposite ends, so a scaler listening to the wrong one would end
    // at the wrong size.
    control->ChangeValue(1.0f);
    bossControl->ChangeValue(0.0f);
    t.TickSeconds(3.0f);
    EXPECT_NEAR(bossScaler->GetScale(), minScale, 1e-3f);
    EXPECT_NEAR(Scale(), maxScale, 1e-3f);
}

TEST(ControlBossTest, EveryChangeIsAnnouncedEvenToTheSameValue) {
    support::TestEngine t;
    auto* boss = t->CreateGameObject("Boss")->AddComponent<Boss::ControlBoss>();
    std::vector<float> values;
    boss->OnValueChanged().Subscribe(boss->gameObject(), [&](float v) { values.push_back(v); });
    // 0.18 is already the current value and is announced all the same. 1.4 is passed on unclamped,
    // since keeping within 0..1 is left to the scaler.
    boss->ChangeValue(0.18f);
    boss->ChangeValue(1.4f);
    boss->SetDefaultValue();
    EXPECT_EQ(values, (std::vector<float>{0.18f, 1.4f, 0.18f}));
    EXPECT_FLOAT_EQ(boss->GetValue(), 0.18f);
}

}  // namespace
