/*
 * Checks which physics contacts are passed on by an observer placed on a volume. Volume builds a
 * box and, on request, an observer whose events each add a line to a shared list; Ball then drops
 * a body from above. After the fall is simulated, the list shows what was heard and in what order.
 * Trigger contacts give enter, stay and exit lines, while a solid contact gives only its start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/contacts/TriggerObserver.h"
#include "tests/support/TestEngine.h"

namespace {

// A ball dropped through a volume; the observer journals what its own object heard.
class TriggerObserverTest : public ::testing::Test {
protected:
    // With trigger set, bodies pass through the box; otherwise they land on it. Without an
    // observer nothing is subscribed, so the volume adds no lines and null is returned.
    Player::TriggerObserver* Volume(const std::string& name, engine::Vector3 at, bool trigger,
                                    bool observed) {
        auto* volume = t->CreateGameObject(name);
        volume->transform().SetPosition(at);
        volume->transform().SetLocalScale({2, 1, 2});
        volume->AddComponent<engine::BoxCollider>()->SetIsTrigger(trigger);
        if (!observed) return nullptr;
        auto* observer = volume->AddComponent<Player::TriggerObserver>();
        observer->TriggerEnter.Subscribe(*volume,
                                         [this](engine::Collider&) { lines.push_back("enter"); });
        observer->TriggerStay.Subscribe(*volume,
                                        [this](engine::Collider&) { lines.push_back("stay"); });
        observer->TriggerExit.Subscribe(*volume,
                                        [this](engine::Collider&) { lines.push_back("exit"); });
        // The name written is that of the other body in the contact: the floor's observer records
        // "hit Ball", not its own name.
        observer->CollisionEnter.Subscribe(*volume, [this](const engine::Collision& c) {
            lines.push_back("hit " + c.gameObject().name());
        });
        return observer;
    }
    void Ball(engine::Vector3 at) {
        auto* ball = t->CreateGameObject("Ball");
        ball->transform().SetPosition(at);
        // The rigidbody is what makes the ball fall; it is given no starting velocity.
        ball->AddComponent<engine::Rigidbody>();
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
    }
    long Count(const std::string& line) const {
        return std::count(lines.begin(), lines.end(), line);
    }

    support::TestEngine t;
    std::vector<std::string> lines;
};

TEST_F(TriggerObserverTest, ABodyPassingThroughIsOneEnterStaysAndOneExit) {
    Volume("Stream", {0, 0, 0}, true, true);
    Ball({0, 2, 0});
    // Two seconds must be enough for the ball to leave the volume again, since the last line has
    // to be the exit.
    t.TickSeconds(2.0f);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "enter");
    EXPECT_EQ(lines.back(), "exit");
    EXPECT_EQ(Count("enter"), 1);
    EXPECT_EQ(Count("exit"), 1);
    // The number of stay lines depends on how many steps the ball spends inside, so only their
    // presence is checked.
    EXPECT_GT(Count("stay"), 0);
}

TEST_F(TriggerObserverTest, OnlyTheStartOfASolidContactIsRelayed) {
    Volume("Floor", {0, 0, 0}, false, true);
    Ball({0, 1.5f, 0});
    t.TickSeconds(2.0f);
    // Comparing the whole list also rules out stay or exit lines while the ball lies on the floor.
    EXPECT_EQ(lines, std::vector<std::string>{"hit Ball"});
}

TEST_F(TriggerObserverTest, ContactsOfOtherObjectsAreNotItsOwn) {
    Volume("Watched", {5, 0, 0}, true, true);
    // The ball falls through this unobserved volume at x 0, while the observed one stands apart at
    // x 5. A line in the list would mean the observer had heard another object's contact.
    Volume("Other", {0, 0, 0}, true, false);
    Ball({0, 2, 0});
    t.TickSeconds(2.0f);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
