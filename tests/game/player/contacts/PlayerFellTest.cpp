#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Engine.h"
#include "game/level/obstacles/beam/Beam.h"
#include "game/player/contacts/PlayerFell.h"
#include "tests/support/TestEngine.h"

namespace {

// The height watch on a bare object, moved by hand frame by frame.
class PlayerFellTest : public ::testing::Test {
protected:
    void SetUp() override {
        character = t->CreateGameObject("Character");
        fell = character->AddComponent<Player::PlayerFell>();
        token =
            Obstacles::Beam::Beam::CharacterFell.Subscribe([this] { reportedAt.push_back(frame); });
        t.Tick();  // the watch starts with the component
    }
    void TearDown() override { Obstacles::Beam::Beam::CharacterFell.Unsubscribe(token); }

    // Ticks one frame with the character at height y.
    void Frame(float y) {
        character->transform().SetPosition({0, y, 0});
        ++frame;
        t.Tick();
    }

    support::TestEngine t;
    engine::GameObject* character = nullptr;
    Player::PlayerFell* fell = nullptr;
    engine::EventToken token = 0;
    int frame = 0;
    std::vector<int> reportedAt;
};

TEST_F(PlayerFellTest, TheFallLineIsLookedAtOnEveryFifthFrameOnly) {
    // At the line from the first frame on: reported on the fifth, and only once.
    for (int i = 0; i < 20; ++i) Frame(-5.0f);
    EXPECT_EQ(reportedAt, std::vector<int>{5});
    EXPECT_FALSE(fell->IsWatching());
}

TEST_F(PlayerFellTest, ADipBetweenTwoLooksGoesUnreported) {
    for (int i = 1; i <= 20; ++i) Frame(i % 5 == 0 ? 0.0f : -30.0f);
    EXPECT_TRUE(reportedAt.empty());
    EXPECT_TRUE(fell->IsWatching());
    for (int i = 0; i < 4; ++i) Frame(1.0f);
    Frame(-4.99f);
    EXPECT_TRUE(reportedAt.empty()) << "just above the line is not a fall";
}

TEST_F(PlayerFellTest, AFallReportedElsewhereEndsTheWatch) {
    Frame(0.0f);
    Obstacles::Beam::Beam::CharacterFellInvoke();
    EXPECT_EQ(reportedAt, std::vector<int>{1});
    EXPECT_FALSE(fell->IsWatching());
    for (int i = 0; i < 20; ++i) Frame(-50.0f);
    EXPECT_EQ(reportedAt, std::vector<int>{1}) << "no second report from the watch";
}

}  // namespace
