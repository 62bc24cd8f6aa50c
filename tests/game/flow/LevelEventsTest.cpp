/*
 * Checks the two static events, a character's fall from the beam and the crossing of the finish:
 * raising them with no subscribers, with several, and after one is destroyed. The subscriber lists
 * are static and outlast a test, so each test clears them or takes its own subscribers out again.
 */
#include <gtest/gtest.h>

#include "game/level/Finish.h"
#include "game/level/obstacles/beam/Beam.h"
#include "tests/support/TestEngine.h"

namespace {

using Player::TypeCharacter;

class FallListener : public engine::Component {
public:
    int falls = 0;
    // Subscribes and unsubscribes with the same object and method, so destroying the component
    // removes exactly its own entry.
    void Awake() override { Obstacles::Beam::Beam::CharacterFell.Subscribe(this, &FallListener::OnFell); }
    void OnDestroy() override { Obstacles::Beam::Beam::CharacterFell.Unsubscribe(this, &FallListener::OnFell); }
    void OnFell() { ++falls; }
};

TEST(LevelEventsTest, RaisingWithoutSubscribersDoesNothing) {
    Level::Finish::FinishHasBeenCrossed.Clear();
    Obstacles::Beam::Beam::CharacterFell.Clear();
    Obstacles::Beam::Beam::CharacterFellInvoke();
    Level::Finish::FinishHasBeenCrossedInvoke(TypeCharacter::Boss);
    SUCCEED();
}

TEST(LevelEventsTest, EveryRaiseReachesEverySubscriberAndTheDestroyedLeaveTheList) {
    support::TestEngine t;
    auto* a = t->CreateGameObject("A")->AddComponent<FallListener>();
    auto* b = t->CreateGameObject("B")->AddComponent<FallListener>();
    Obstacles::Beam::Beam::CharacterFellInvoke();
    Obstacles::Beam::Beam::CharacterFellInvoke();
    EXPECT_EQ(a->falls, 2);
    EXPECT_EQ(b->falls, 2);
    // The list is shared by the whole process, so the test compares with the count before and not
    // with a fixed number.
    std::size_t before = Obstacles::Beam::Beam::CharacterFell.Count();
    t->Destroy(b->gameObject());
    t.Tick();
    EXPECT_EQ(Obstacles::Beam::Beam::CharacterFell.Count(), before - 1);
    Obstacles::Beam::Beam::CharacterFellInvoke();
    EXPECT_EQ(a->falls, 3);
    // Takes the last listener out of the static list before the engine that owns it goes away.
    t->Destroy(a->gameObject());
    t.Tick();
}

TEST(LevelEventsTest, TheCrossingCharacterIsPassedOn) {
    std::vector<TypeCharacter> seen;
    auto token = Level::Finish::FinishHasBeenCrossed.Subscribe([&](TypeCharacter c) { seen.push_back(c); });
    Level::Finish::FinishHasBeenCrossedInvoke(TypeCharacter::Boss);
    Level::Finish::FinishHasBeenCrossedInvoke(TypeCharacter::Player);
    // The lambda holds seen by reference, so it must leave the static event before seen goes out
    // of scope.
    Level::Finish::FinishHasBeenCrossed.Unsubscribe(token);
    EXPECT_EQ(seen, (std::vector<TypeCharacter>{TypeCharacter::Boss, TypeCharacter::Player}));
}

}  // namespace
