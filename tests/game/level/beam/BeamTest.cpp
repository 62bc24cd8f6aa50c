#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/level/obstacles/beam/Beam.h"
#include "game/level/obstacles/water/WaterSplash.h"
#include "game/player/movement/IPlayerMove.h"
#include "game/player/scaler/IScaler.h"
#include "tests/game/level/road/GalleryFixture.h"

namespace {

// A stand-in character whose size is set exactly, so the beam's limit can be met to the
// last bit; it counts what the beam asks of it.
class FakeCharacter : public engine::Component, public Player::IScaler, public Player::IPlayerMove {
public:
    float scale = 1.0f;
    // Counts and not flags, so a request that the beam repeats each frame is told apart from a
    // single one.
    int stopBalance = 0, moveForward = 0, stop = 0;

    float GetScale() const override { return scale; }
    Player::PlayerStatus Status() const override { return Player::PlayerStatus::Ordinary; }
    void ChangeSpeed(float) override {}
    float GetDefaultSpeed() const override { return 0.0f; }
    void Stop() override { ++stop; }
    void MoveForward() override { ++moveForward; }
    void StopBalance() override { ++stopBalance; }
    engine::Event<>& CharacterBalances() override { return _balances; }

private:
    // CharacterBalances hands out a reference, so the event has to live as long as the character.
    engine::Event<> _balances;
};

class BeamTest : public support::GalleryFixture {
protected:
    void SetUp() override {
        GalleryFixture::SetUp();
        Open("Gallery Beams");
        beam = t->Find("Road/Beam1/Body")->GetComponent<Obstacles::Beam::Beam>();
        ASSERT_NE(beam, nullptr);
        // The tests wait in steps as short as 0.1 s and expect the timer still to be running; a
        // shorter time could let a fall slip in between.
        ASSERT_GT(beam->TimeToFall(), 0.3f);
    }
    // A character standing still in the middle of the beam.
    FakeCharacter* Stand(float scale) {
        auto* go = t->CreateGameObject("Stand-in");
        engine::Vector3 top = beam->transform().position();
        go->transform().SetPosition({top.x, top.y + 0.5f, top.z});
        // Without this the body could tip over on the narrow beam and roll off it.
        go->AddComponent<engine::Rigidbody>()->SetConstraints(
            engine::RigidbodyConstraints::FreezeRotation);
        go->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.6f, 0.3f});
        auto* fake = go->AddComponent<FakeCharacter>();
        // Set before a frame passes, so the beam never sees the default scale of 1.
        fake->scale = scale;
        return fake;
    }
    Obstacles::Beam::Beam* beam = nullptr;
};

TEST_F(BeamTest, ACharacterExactlyAtTheLimitKeepsRunningAndOneAboveItBalances) {
    FakeCharacter* fake = Stand(beam->MinScale());
    t.TickSeconds(0.5f);
    EXPECT_EQ(fake->stopBalance, 0) << "the limit itself does not stop a runner";
    EXPECT_FALSE(beam->IsTimerRun());

    fake->scale = beam->MinScale() + 0.01f;
    t.TickSeconds(0.1f);
    EXPECT_EQ(fake->stopBalance, 1);
    EXPECT_TRUE(beam->IsTimerRun());

    // Back at exactly the limit, a balancing character keeps balancing.
    fake->scale = beam->MinScale();
    t.TickSeconds(0.1f);
    // Stopping takes a scale strictly above the limit and running on takes one strictly below it.
    // At the limit itself the character keeps doing what it did before.
    EXPECT_EQ(fake->moveForward, 0);
    EXPECT_TRUE(beam->IsTimerRun());
}

TEST_F(BeamTest, ShrinkingInTimeCancelsTheFallAndGrowingAgainRestartsTheFullWait) {
    FakeCharacter* fake = Stand(beam->MinScale() + 0.5f);
    t.TickSeconds(beam->TimeToFall() * 0.7f);
    fake->scale = beam->MinScale() - 0.1f;
    t.TickSeconds(0.1f);
    EXPECT_EQ(fake->moveForward, 1);
    EXPECT_FALSE(beam->IsTimerRun());

    fake->scale = beam->MinScale() + 0.5f;
    // If the first wait still counted, 0.7 + 0.7 = 1.4 of the time would have passed and a fall
    // would be logged. Counted afresh it is 0.7, and the next 0.5 brings it to 1.2, past the end.
    t.TickSeconds(beam->TimeToFall() * 0.7f);
    EXPECT_EQ(log.Falls, 0) << "the wait starts over from the full time";
    t.TickSeconds(beam->TimeToFall() * 0.5f);
    EXPECT_EQ(log.Falls, 1);
    EXPECT_EQ(fake->stop, 1);
}

TEST_F(BeamTest, AfterTheFallTheBeamLetsGoOneSecondLater) {
    Stand(beam->MinScale() + 0.5f);
    // The collider and the object are fetched now because the Beam component is gone by the end of
    // the test, and beam must not be used after that.
    engine::Collider* shape = beam->GetComponent<engine::Collider>();
    engine::GameObject* body = &beam->gameObject();
    while (log.Falls == 0 && t->time().time < 10.0) t.Tick();
    ASSERT_EQ(log.Falls, 1);
    // The fall is reported while the beam is still solid; its collider goes only after the delay.
    EXPECT_TRUE(shape->enabled());
    t.TickSeconds(Obstacles::Beam::Beam::DropDelay);
    EXPECT_FALSE(shape->enabled());
    EXPECT_EQ(body->GetComponent<Obstacles::Beam::Beam>(), nullptr);
    EXPECT_EQ(log.Falls, 1) << "the fall is reported once";
}

TEST_F(BeamTest, LeavingTheBeamMidWaitCancelsTheFall) {
    FakeCharacter* fake = Stand(beam->MinScale() + 0.5f);
    t.TickSeconds(beam->TimeToFall() * 0.5f);
    ASSERT_TRUE(beam->IsTimerRun());
    fake->gameObject().transform().SetPosition({0, 10, -30});
    // Together with the half already waited this makes 1.5 times the limit, so a timer that was
    // still running would have reported a fall.
    t.TickSeconds(beam->TimeToFall());
    EXPECT_FALSE(beam->IsTimerRun());
    EXPECT_EQ(log.Falls, 0);
}

TEST_F(BeamTest, ABodyThatIsNoCharacterChangesNothing) {
    engine::Vector3 top = beam->transform().position();
    // The crate touches the beam as a body but offers no scale to compare with the limit.
    Crate({top.x, top.y + 0.5f, top.z});
    t.TickSeconds(beam->TimeToFall() + 0.5f);
    EXPECT_FALSE(beam->IsTimerRun());
    EXPECT_EQ(log.Falls, 0);
}

// The real character through the slider: slim it crosses, large it balances and falls.
TEST_F(BeamTest, TheRealCharacterBalancesWhenLargeAndRunsOnWhenItShrinksInTime) {
    control->ChangeValue(1.0f);
    while (!beam->IsTimerRun() && t->time().time < 10.0) t.Tick();
    ASSERT_TRUE(beam->IsTimerRun()) << "a large character stops on the beam";
    EXPECT_FALSE(Movement()->CanMove());
    control->ChangeValue(0.0f);
    t.TickSeconds(0.5f);
    EXPECT_TRUE(Movement()->CanMove()) << "shrunk below the limit it runs on";
    // A fall that had been put off and not cancelled gets two more seconds to show itself.
    t.TickSeconds(2.0f);
    EXPECT_EQ(log.Falls, 0);
}

TEST_F(BeamTest, TheRealCharacterLargeFallsOnceAndDropsIntoTheWaterWithASplash) {
    auto* splash = t->Find("Road/Water1")->GetComponent<Obstacles::Water::WaterSplash>();
    ASSERT_NE(splash, nullptr);
    control->ChangeValue(1.0f);
    // Long enough for the run to the beam, the wait, the fall and the drop into the water.
    t.TickSeconds(6.0f);
    EXPECT_EQ(log.Falls, 1) << "the beam's fall, and no second one at the fall line";
    EXPECT_LT(player->transform().position().y, -5.0f) << "it dropped once the beam let go";
    EXPECT_EQ(splash->Splashes(), 1);
}

}  // namespace
