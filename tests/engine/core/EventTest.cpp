/*
 * Checks the order in which an event calls its handlers, how they are removed, and what happens
 * when the list or an owner changes during a raise. Handlers append short strings to a shared
 * list, so one comparison covers who was called, in what order and with which argument. Plain
 * listeners stay subscribed until removed, while handlers tied to an engine object must fall
 * silent once that object is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/core/Event.h"
#include "tests/support/TestEngine.h"

namespace {

using Calls = std::vector<std::string>;

// A plain listener (not an engine object) with two handlers.
struct Listener {
    std::string name;
    // Shared by all listeners of a test, so the order of calls between them is kept. An entry
    // reads like "x.A1": listener, handler, argument.
    Calls* calls;
    void A(int v) { calls->push_back(name + ".A" + std::to_string(v)); }
    void B(int v) { calls->push_back(name + ".B" + std::to_string(v)); }
};

// An engine object whose handlers must stop once it is destroyed.
class ListeningComponent : public engine::Component {
public:
    // Has to be set before the first raise, since Heard writes through it unchecked.
    Calls* calls = nullptr;
    void Heard(int v) { calls->push_back("component" + std::to_string(v)); }
};

TEST(Event, HandlersRunInSubscriptionOrderAndDuplicatesRunTwice) {
    Calls calls;
    Listener x{"x", &calls}, y{"y", &calls};
    engine::Event<int> event;
    EXPECT_FALSE(event.HasSubscribers());
    event.Subscribe(&x, &Listener::A);
    event.Subscribe(&y, &Listener::A);
    event.Subscribe(&x, &Listener::B);
    // The same pair as the first subscription. It isn't merged with it, so x.A runs once in first
    // and once in last place.
    event.Subscribe(&x, &Listener::A);
    event.Invoke(1);
    EXPECT_EQ(calls, (Calls{"x.A1", "y.A1", "x.B1", "x.A1"}));
    EXPECT_TRUE(event.HasSubscribers());
}

// Subscriptions, then one unsubscribe; the raise shows what is left.
struct UnsubscribeCase {
    const char* name;
    std::vector<std::pair<char, char>> subscribed;  // (listener, handler)
    std::pair<char, char> removed;
    Calls left;
};

class UnsubscribeTest : public ::testing::TestWithParam<UnsubscribeCase> {};

// Removing the last occurrence and not the first shows only in the order that is left: from x.A,
// y.A, x.A it must leave x.A, y.A, where removing the first would leave y.A, x.A.
TEST_P(UnsubscribeTest, RemovesTheLastOccurrenceOnly) {
    Calls calls;
    Listener x{"x", &calls}, y{"y", &calls};
    // Anything other than 'x' means y, and anything other than 'A' means B, so the tables should
    // keep to these letters.
    auto who = [&](char c) { return c == 'x' ? &x : &y; };
    auto what = [](char c) { return c == 'A' ? &Listener::A : &Listener::B; };
    engine::Event<int> event;
    for (auto [l, h] : GetParam().subscribed) event.Subscribe(who(l), what(h));
    event.Unsubscribe(who(GetParam().removed.first), what(GetParam().removed.second));
    // The argument 0 is the digit at the end of each expected entry.
    event.Invoke(0);
    EXPECT_EQ(calls, GetParam().left);
}

// The cases also change only the owner or only the handler, to show that both must match before an
// entry is removed. An absent pair and an empty event must be accepted without effect.
INSTANTIATE_TEST_SUITE_P(
    Lists, UnsubscribeTest,
    ::testing::Values(
        UnsubscribeCase{"Single", {{'x', 'A'}}, {'x', 'A'}, {}},
        UnsubscribeCase{
            "LastOfDuplicates", {{'x', 'A'}, {'y', 'A'}, {'x', 'A'}}, {'x', 'A'}, {"x.A0", "y.A0"}},
        UnsubscribeCase{"SameHandlerOtherOwner", {{'x', 'A'}, {'y', 'A'}}, {'y', 'A'}, {"x.A0"}},
        UnsubscribeCase{"SameOwnerOtherHandler", {{'x', 'A'}, {'x', 'B'}}, {'x', 'A'}, {"x.B0"}},
        UnsubscribeCase{
            "AbsentChangesNothing", {{'x', 'A'}, {'y', 'A'}}, {'x', 'B'}, {"x.A0", "y.A0"}},
        UnsubscribeCase{"FromEmpty", {}, {'x', 'A'}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Event, RemovalWhileRaisingKeepsTheRunningRaiseOnItsSnapshot) {
    Calls calls;
    Listener x{"x", &calls};
    engine::Event<int> event;
    event.Subscribe([&](int v) {
        calls.push_back("first" + std::to_string(v));
        // Removes x.A, which is still waiting its turn in this raise, and adds x.B. The running
        // raise keeps to the list it began with, so x.A is called and x.B is not.
        event.Unsubscribe(&x, &Listener::A);
        event.Subscribe(&x, &Listener::B);
    });
    event.Subscribe(&x, &Listener::A);
    event.Invoke(1);
    EXPECT_EQ(calls, (Calls{"first1", "x.A1"}));
    calls.clear();
    event.Invoke(2);
    // The list is now the lambda and x.B. This raise adds a second x.B, but too late to be called,
    // so the entry appears once.
    EXPECT_EQ(calls, (Calls{"first2", "x.B2"}));
}

TEST(Event, HandlerMayClearTheEventWhileItRuns) {
    int calls = 0;
    engine::Event<> event;
    event.Subscribe([&] {
        ++calls;
        // Also empties the list holding the very lambda that is running, which must stay alive
        // until it returns.
        event.Clear();
    });
    event.Subscribe([&] { ++calls; });
    event.Invoke();
    event.Invoke();
    // Both handlers ran in the first raise, despite the clear, and none in the second.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(Event, DestroyedOwnersHandlersAreNeverCalled) {
    support::TestEngine t;
    Calls calls;
    engine::Event<int> event;
    auto* go = t->CreateGameObject("Listener");
    auto* listener = go->AddComponent<ListeningComponent>();
    listener->calls = &calls;
    event.Subscribe(listener, &ListeningComponent::Heard);
    // Ties a lambda to the component by reference, next to the member function bound by pointer
    // above; both must stop together.
    event.Subscribe(*listener, [&](int v) { calls.push_back("lambda" + std::to_string(v)); });
    event.Invoke(1);
    t->Destroy(*go);
    event.Invoke(2);  // destruction waits for the end of the frame
    t.Tick();
    event.Invoke(3);
    EXPECT_EQ(calls, (Calls{"component1", "lambda1", "component2", "lambda2"}));
}

// An exception to the snapshot rule: a handler already in the running raise is still skipped if
// its owner is gone, since calling it would use a destroyed object.
TEST(Event, OwnerDestroyedByAnEarlierHandlerOfTheSameRaiseIsSkipped) {
    support::TestEngine t;
    Calls calls;
    engine::Event<int> event;
    auto* go = t->CreateGameObject("Listener");
    auto* listener = go->AddComponent<ListeningComponent>();
    listener->calls = &calls;
    event.Subscribe([&](int) { t->DestroyImmediate(*go); });
    event.Subscribe(listener, &ListeningComponent::Heard);
    event.Invoke(1);
    EXPECT_TRUE(calls.empty());
}

TEST(Event, LambdaTokensUnsubscribeTheirOwnHandler) {
    Calls calls;
    engine::Event<const std::string&> event;
    auto first = event.Subscribe([&](const std::string& s) { calls.push_back("1" + s); });
    auto second = event.Subscribe([&](const std::string& s) { calls.push_back("2" + s); });
    EXPECT_NE(first, second);
    event.Unsubscribe(first);
    event.Unsubscribe(first);  // already gone: nothing changes
    // A token this event didn't hand out must be ignored and leave the second handler in place.
    event.Unsubscribe(engine::EventToken{12345});
    event.Invoke("x");
    EXPECT_EQ(calls, (Calls{"2x"}));
    event.Unsubscribe(second);
    EXPECT_FALSE(event.HasSubscribers());
}

// The lambda doesn't use its owner, so only the event's own check can stop the second call; the
// count stays at 1.
TEST(Event, LambdaOwnedThroughAPointerIsDroppedWithItsOwner) {
    support::TestEngine t;
    int calls = 0;
    engine::Event<> event;
    auto* go = t->CreateGameObject("Owner");
    event.Subscribe(go, [&] { ++calls; });
    event.Invoke();
    t->DestroyImmediate(*go);
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
