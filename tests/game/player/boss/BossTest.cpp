/*
 * Checks how scripted triggers on the road drive a boss's size. A trigger entered by the boss
 * passes its value, after its wait, to the boss's control; the control announces it, and the
 * scaler then brings the body to that size. Each test records the announcements in one list, so
 * both the values and their order can be compared. Further tests cover the limits applied to
 * edited trigger fields and the material the boss wears.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/data/Json.h"
#include "engine/runtime/Resources.h"
#include "engine/data/Reflector.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/boss/BossControlTrigger.h"
#include "game/player/boss/ControlBoss.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/player/scaler/PlayerScaler.h"
#include "game/shop/PlayerStaticData.h"
#include "tests/support/GameFixture.h"

namespace {

// The boss gallery: the boss in the right lane, three scripted triggers across the road
// (grow at z 6 at once, shrink at z 16 after half a second, 0.6 at z 28 at once).
class BossTest : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame("Gallery Boss");
        ASSERT_EQ(t->scenes().GetActiveSceneName(), "Gallery Boss");
        boss = t->Find("Boss");
        player = t->Find("Player");
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(player, nullptr);
        control = boss->GetComponent<Boss::ControlBoss>();
        ASSERT_NE(control, nullptr);
        // Recording starts only here, after the scene has loaded, so values announced while it was
        // starting are not in the list.
        control->OnValueChanged().Subscribe(*boss, [this](float v) { values.push_back(v); });
    }
    // Returns null both for an unknown name and for an object without the trigger component.
    Boss::BossControlTrigger* Trigger(const char* name) {
        engine::GameObject* object = t.engine().Find(name);
        return object ? object->GetComponent<Boss::BossControlTrigger>() : nullptr;
    }
    // Puts a character into a trigger's volume, at rest.
    void Enter(engine::GameObject& character, const char* trigger) {
        const engine::Vector3 at = t.engine().Find(trigger)->transform().position();
        // Only z is taken from the trigger. The character keeps its own x, so it stays in its
        // lane, and is set at height 0.
        character.transform().SetPosition({character.transform().position().x, 0, at.z});
        // Without clearing the velocity, a moving character could drift on while the two ticks let
        // physics notice the overlap.
        character.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 0});
        t.Tick(2);
    }

    engine::GameObject* boss = nullptr;
    engine::GameObject* player = nullptr;
    Boss::ControlBoss* control = nullptr;
    std::vector<float> values;
};

TEST_F(BossTest, TheBossControlStartsAtItsDefaultAndAnnouncesEveryChangeUnclamped) {
    EXPECT_FLOAT_EQ(control->GetValue(), Boss::ControlBoss::_defaultValue);
    control->ChangeValue(Boss::ControlBoss::_defaultValue);
    // 1.7 lies above the 0 to 1 range that triggers are held to, yet the control passes it on as
    // given; limiting it is left to others.
    control->ChangeValue(1.7f);
    control->SetDefaultValue();
    EXPECT_EQ(values, (std::vector<float>{0.18f, 1.7f, 0.18f}))
        << "the same value is announced too, and nothing is clamped";
}

TEST_F(BossTest, ThePlayerPassingATriggerLeavesItArmedForTheBoss) {
    // The player goes first because a trigger fires once: had the player used it up, the boss's
    // entry below would announce nothing.
    Enter(*player, "GrowTrigger");
    EXPECT_TRUE(Trigger("GrowTrigger")->IsArmed());
    EXPECT_TRUE(values.empty());

    Enter(*boss, "GrowTrigger");
    EXPECT_FALSE(Trigger("GrowTrigger")->IsArmed()) << "fires once";
    EXPECT_EQ(values, std::vector<float>{1.0f});
    // Once spent, the trigger must ignore both characters, so the list still holds the single 1.0.
    Enter(*player, "GrowTrigger");
    Enter(*boss, "GrowTrigger");
    EXPECT_EQ(values, std::vector<float>{1.0f});
}

TEST_F(BossTest, TwoTriggersApplyTheirValuesAsTheirWaitsRunOutAndTheBossTakesTheSize) {
    // Entered first but applied last: the wait goes on after the boss has been moved to the other
    // trigger, and 0.6 is announced before 0.
    Enter(*boss, "ShrinkTrigger");  // 0 after half a second
    Enter(*boss, "FinalTrigger");   // 0.6 at once
    EXPECT_EQ(values, std::vector<float>{0.6f});
    // The frames ticked inside Enter already used up part of the wait, so another half second is
    // enough to end it.
    t.TickSeconds(0.5f);
    EXPECT_EQ(values, (std::vector<float>{0.6f, 0.0f}));

    auto* scaler = boss->GetComponent<Player::PlayerScaler>();
    // The size follows the control gradually; two seconds bring it from the last announced value,
    // 0, to the smallest scale.
    t.TickSeconds(2.0f);
    EXPECT_NEAR(scaler->GetScale(), scaler->MinScale(), 0.01f);
    EXPECT_FALSE(Trigger("ShrinkTrigger")->IsArmed());
    EXPECT_FALSE(Trigger("FinalTrigger")->IsArmed());
    EXPECT_TRUE(Trigger("GrowTrigger")->IsArmed());
}

// Plain authored values, set the way a level tool sets them before it runs the edit rules.
class FieldValues : public engine::ReflectContext {
public:
    explicit FieldValues(engine::Engine& engine) : _engine(engine) {}
    engine::Engine& engine() override { return _engine; }
    // References resolve to null here, so this context is suitable only for plain values such as
    // numbers.
    engine::Object* ReadRef(const engine::Json&) override { return nullptr; }
    engine::Json WriteRef(engine::Object*) override { return nullptr; }

    // Reflect writes the fields first, and OnValidate then corrects them. Without the second call
    // an out-of-range value would stay as it was entered.
    void Set(engine::Component& component, engine::Json fields) {
        engine::Reflector reader(true, fields, *this);
        component.Reflect(reader);
        component.OnValidate();
    }

private:
    engine::Engine& _engine;
};

TEST_F(BossTest, AnEditedTriggerKeepsItsValueWithinTheControlRangeAndItsWaitPositive) {
    Boss::BossControlTrigger* trigger = Trigger("GrowTrigger");
    FieldValues edit(t.engine());
    // The value is held to 0 to 1 and the wait to 0 or more: 1.4 becomes 1, -0.3 becomes 0 and a
    // wait of -2 becomes 0, while numbers already in range are kept.
    const struct {
        float value, wait, keptValue, keptWait;
    } cases[] = {
        {1.4f, -2.0f, 1.0f, 0.0f}, {-0.3f, 0.25f, 0.0f, 0.25f}, {0.45f, 1.0f, 0.45f, 1.0f}};
    for (const auto& c : cases) {
        edit.Set(*trigger, {{"_value", c.value}, {"_wait", c.wait}});
        EXPECT_FLOAT_EQ(trigger->Value(), c.keptValue) << c.value;
        EXPECT_FLOAT_EQ(trigger->Wait(), c.keptWait) << c.wait;
    }
}

TEST_F(BossTest, TheBossWearsASkinOfTheCatalogue) {
    auto data = t->resources().Load<StaticData::PlayerStaticData>("StaticData/PlayerStaticData");
    auto* torso = boss->transform()
                      .Find("Model/Rig/Hips/Torso")
                      ->gameObject()
                      .GetComponent<engine::MeshRenderer>();
    ASSERT_NE(torso, nullptr);
    bool fromCatalogue = false;
    // One match is enough, so the test does not depend on which skin the boss was given.
    for (const auto& skin : data->Skins()) fromCatalogue |= skin.Material() == torso->material();
    EXPECT_TRUE(fromCatalogue);
}

}  // namespace
