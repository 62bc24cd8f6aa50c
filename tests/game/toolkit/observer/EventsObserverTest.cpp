/*
 * Pins down how named events are declared, hooked, raised and removed. A producer declares a name
 * and gets back a callback; consumers register handlers under that name, and calling the callback
 * passes the label and parameters on to them. Two-argument and three-argument events live in
 * separate registries, and the type of handler or the number of arguments selects which one is
 * used. A declaration has to come before any registration. Misuse does not throw but reports an
 * error, and the tests compare those texts exactly.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "game/toolkit/observer/AdEventsNameCreator.h"
#include "game/toolkit/observer/EventsObserver.h"
#include "game/toolkit/observer/OrlixGamesLoger.h"
#include "tests/game/toolkit/ToolkitFixture.h"

namespace toolkittest {
namespace {

using Runtime::AdActionsEnum;
using Runtime::AdEventsNameCreator;
using Runtime::AdTypes;
using Runtime::EventHandler;
using Runtime::EventHandler2;
using Runtime::EventsObserver;
using Runtime::GameLoopEnum;
using Runtime::Parameter;

// A consumer whose handlers write what they received.
struct Consumer {
    // Written by the handlers in call order. Entries carry the tag or "other:" where tests need to
    // tell handlers apart.
    std::vector<std::string> Calls;
    std::string Tag = "a";
    void OnTwo(const std::string& label, const Parameter& parameter) {
        // The cast accepts only a std::string. A bare literal would be stored as const char* and
        // throw std::bad_any_cast, which is why tests raise with std::string("1") when this
        // handler is hooked.
        Calls.push_back(Tag + ":" + label + ":" + std::any_cast<std::string>(parameter));
    }
    // Ignores its parameter, so it can also be hooked to events raised with an int.
    void OnOther(const std::string& label, const Parameter&) { Calls.push_back("other:" + label); }
    void OnThree(const std::string& label, const Parameter& first, const Parameter& second) {
        Calls.push_back(label + ":" + std::any_cast<std::string>(first) + ":" +
                        std::to_string(std::any_cast<int>(second)));
    }
    // Builds a new handler on each call, yet two of them compare equal because equality rests on
    // the object and the operation. That is what lets a test remove a handler without having kept
    // the registered one. The handler refers to this object, which must stay in place while the
    // event can be raised.
    EventHandler Two() { return EventHandler::Of(this, &Consumer::OnTwo); }
    EventHandler Other() { return EventHandler::Of(this, &Consumer::OnOther); }
    EventHandler2 Three() { return EventHandler2::Of(this, &Consumer::OnThree); }
};

class EventsObserverTest : public ToolkitTest {
protected:
    EventsObserver& observer = EventsObserver::Instance();
    Consumer consumer;
};

TEST_F(EventsObserverTest, NamesJoinTheTypeAndTheActionWithoutASeparator) {
    EXPECT_EQ(AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::Hiden),
              "RewardedHiden");
    EXPECT_EQ(AdEventsNameCreator::GetName(AdTypes::Interstitial, AdActionsEnum::Failed),
              "InterstitialFailed");
    EXPECT_EQ(AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::RewardRecieved),
              "RewardedRewardRecieved");
    // Listed in the order of the enum's numbers, because the loop casts 0 to 5. Reordering the
    // enum or inserting a value before the end would pair names with the wrong entries and fail
    // here.
    const std::vector<std::string> loop{
        "Start", "Win", "Fail", "Init", "SubscriptionClosed", "SubscriptionShow"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(AdEventsNameCreator::GetName(static_cast<GameLoopEnum>(i)), loop[i]);
}

TEST_F(EventsObserverTest, TheConnectionCallbackDispatchesWithItsLabelInRegistrationOrder) {
    EventHandler raise = observer.AddEvent("Win");
    Consumer second;
    second.Tag = "b";
    observer.RegisterAction("Win", consumer.Two());
    observer.RegisterAction("Win", second.Two());
    // The event name selects the handlers and the label is handed to them unchanged, so "Win" is
    // raised while the consumers see "LevelComplete".
    raise("LevelComplete", std::string("7"));
    EXPECT_EQ(consumer.Calls, std::vector<std::string>{"a:LevelComplete:7"});
    EXPECT_EQ(second.Calls, std::vector<std::string>{"b:LevelComplete:7"});
    EXPECT_TRUE(Errors().empty());
}

TEST_F(EventsObserverTest, ASecondDeclarationGetsNoneAndTheFirstProducerKeepsWorking) {
    EventHandler first = observer.AddEvent("Start");
    // The refused declaration returns an empty handler, which tests as false and does nothing when
    // called. The first producer's callback and the event's handlers are untouched.
    EventHandler second = observer.AddEvent("Start");
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    observer.RegisterAction("Start", consumer.Two());
    first("LevelStart", std::string("1"));
    second("LevelStart", std::string("2"));  // none raises nothing
    EXPECT_EQ(consumer.Calls, std::vector<std::string>{"a:LevelStart:1"});
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"Event with name= Start  is already presented in observer"});
}

TEST_F(EventsObserverTest, AHandlerRegisteredBeforeTheDeclarationIsLost) {
    // The registration is refused with an error and is not kept for later, so the declaration that
    // follows starts with no handlers. Producers therefore have to declare before consumers hook
    // in.
    observer.RegisterAction("Fail", consumer.Two());
    EventHandler raise = observer.AddEvent("Fail");
    raise("LevelFail", std::string("3"));
    EXPECT_TRUE(consumer.Calls.empty());
    EXPECT_EQ(Errors(), std::vector<std::string>{"Event with name= Fail wasnt Added"});
}

TEST_F(EventsObserverTest, TheTwoRegistriesAreIndependent) {
    observer.AddEvent2("RewardedFailed");
    // A two-argument handler is looked up in the two-argument registry, where this name is
    // unknown, although the three-argument one has it. The handler count shows that nothing
    // crossed over.
    observer.RegisterAction("RewardedFailed", consumer.Two());
    EXPECT_EQ(Errors(), std::vector<std::string>{"Event with name= RewardedFailed wasnt Added"});
    EXPECT_EQ(observer.HandlerCount2("RewardedFailed"), 0);

    // The same name may be declared in both.
    EXPECT_TRUE(observer.AddEvent("RewardedFailed"));
}

TEST_F(EventsObserverTest, AnEventWithoutHandlersDispatchesNothingAndReportsNothing) {
    EventHandler raise = observer.AddEvent("InterstitialShown");
    raise("label", 1);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(EventsObserverTest, DuplicatesRunTwiceAndOneRemovalLeavesOne) {
    EventHandler raise = observer.AddEvent("Win");
    observer.RegisterAction("Win", consumer.Two());
    observer.RegisterAction("Win", consumer.Two());
    raise("x", std::string("1"));
    // Registration does not filter duplicates: a consumer that hooks in twice is called twice and
    // has to unhook twice.
    EXPECT_EQ(consumer.Calls.size(), 2u);
    observer.RemoveAction("Win", consumer.Two());
    consumer.Calls.clear();
    raise("x", std::string("1"));
    EXPECT_EQ(consumer.Calls.size(), 1u);
}

TEST_F(EventsObserverTest, RemovalTakesTheLastEqualHandlerAndIgnoresUnknownOnes) {
    EventHandler raise = observer.AddEvent("Win");
    observer.RegisterAction("Win", consumer.Two());
    observer.RegisterAction("Win", consumer.Other());
    observer.RegisterAction("Win", consumer.Two());
    Consumer stranger;
    observer.RemoveAction("Win", stranger.Two());  // same operation, other object: not equal
    // The list is Two, Other, Two. Removing the last match leaves Two, Other, hence "a:x:1" before
    // "other:x"; removing the first would have reversed the two.
    observer.RemoveAction("Win", consumer.Two());
    raise("x", std::string("1"));
    EXPECT_EQ(consumer.Calls, (std::vector<std::string>{"a:x:1", "other:x"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(EventsObserverTest, AHandlerMayUnhookItselfWhileTheEventRuns) {
    EventHandler raise = observer.AddEvent("RewardedHiden");
    int runs = 0;
    EventHandler self;
    // `self` is captured by reference because it is still empty while the lambda is being made. A
    // copy would stay empty and match nothing on removal, so the handler would run on each raise.
    self = EventHandler::FromFunction([&](const std::string&, const Parameter&) {
        ++runs;
        observer.RemoveAction("RewardedHiden", self);
    });
    observer.RegisterAction("RewardedHiden", self);
    observer.RegisterAction("RewardedHiden", consumer.Other());
    raise("close", 1);
    raise("close", 1);
    EXPECT_EQ(runs, 1);
    // The second handler ran in both raises, so a removal during the dispatch does not make the
    // loop skip the handler after it.
    EXPECT_EQ(consumer.Calls, (std::vector<std::string>{"other:close", "other:close"}));
}

TEST_F(EventsObserverTest, AfterRemovalTheReturnedCallbackOnlyReports) {
    EventHandler raise = observer.AddEvent("SubscriptionShow");
    observer.RegisterAction("SubscriptionShow", consumer.Two());
    EventHandler returned = observer.RemoveEvent("SubscriptionShow");
    ASSERT_TRUE(returned);
    // The returned callback still works as a call but finds no event under its name any more, so
    // it reports an error and reaches no consumer.
    returned("SubscriptionShow", std::string("1"));
    EXPECT_TRUE(consumer.Calls.empty());
    EXPECT_EQ(Errors(), std::vector<std::string>{"Event with name={InvokedName} wasnt Added"});
}

TEST_F(EventsObserverTest, ThreeArgumentEventsDispatchBothParameters) {
    EventHandler2 raise = observer.AddEvent2("RewardedRewardRecieved");
    observer.RegisterAction("RewardedRewardRecieved", consumer.Three());
    raise("unit", std::string("coins"), 5);
    EXPECT_EQ(consumer.Calls, std::vector<std::string>{"unit:coins:5"});
    // The handler's type picks the overload, so this removal acts on the three-argument registry.
    // The unchanged count after the second raise confirms it.
    observer.RemoveAction("RewardedRewardRecieved", consumer.Three());
    raise("unit", std::string("coins"), 5);
    EXPECT_EQ(consumer.Calls.size(), 1u);
}

TEST_F(EventsObserverTest, InvokeEventRaisesFromOutsideWithTheNameLookedUp) {
    observer.AddEvent("Start");
    observer.RegisterAction("Start", consumer.Two());
    // Needs only the name, not the callback that AddEvent returned, so code other than the
    // producer can raise the event.
    observer.InvokeEvent("Start", "LevelStart", std::string("4"));
    EXPECT_EQ(consumer.Calls, std::vector<std::string>{"a:LevelStart:4"});
}

// Runs one misuse per table row and expects exactly one error with exactly that text, including
// double spaces and words in braces, which are compared literally.
TEST_F(EventsObserverTest, EveryMisuseReportsItsExactMessage) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture anything; the observer and the
        // consumer are passed in instead.
        void (*misuse)(EventsObserver&, Consumer&);
        const char* message;
    };
    const Case cases[] = {
        {"remove undeclared", [](EventsObserver& o, Consumer&) { o.RemoveEvent("X"); },
         "Event with name= X  wasnt presented for removal"},
        {"invoke-event undeclared",
         [](EventsObserver& o, Consumer&) { o.InvokeEvent("X", "l", std::string("p")); },
         "Event with name= X  is not present in observer"},
        {"register undeclared",
         [](EventsObserver& o, Consumer& c) { o.RegisterAction("X", c.Two()); },
         "Event with name= X wasnt Added"},
        {"remove-action undeclared",
         [](EventsObserver& o, Consumer& c) { o.RemoveAction("X", c.Two()); },
         "Event with name= X wasnt Added"},
        {"invoke undeclared",
         [](EventsObserver& o, Consumer&) { o.Invoke("X", "l", std::string("p")); },
         "Event with name={InvokedName} wasnt Added"},
        {"invoke3 undeclared",
         [](EventsObserver& o, Consumer&) { o.Invoke("X", "l", std::string("p"), 1); },
         "Event with name={InvokedName} wasnt Added"},
        {"declare3 twice",
         [](EventsObserver& o, Consumer&) {
             // The first declaration succeeds silently and the second gives the one expected
             // error.
             o.AddEvent2("Y");
             o.AddEvent2("Y");
         },
         "Event with name={eventName} is already presented in observer"},
        {"remove3 undeclared", [](EventsObserver& o, Consumer&) { o.RemoveEvent2("X"); },
         "Event with name={eventName} wasnt presented for removal"},
        {"register3 undeclared",
         [](EventsObserver& o, Consumer& c) { o.RegisterAction("X", c.Three()); },
         "Event with name={eventName} wasnt Added"},
        {"remove-action3 undeclared",
         [](EventsObserver& o, Consumer& c) { o.RemoveAction("X", c.Three()); },
         "Event with name={eventName} wasnt Added"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log and making a new observer for each row keep errors and declared names,
        // such as "Y", from leaking into the next one.
        log.Clear();
        EventsObserver fresh;
        c.misuse(fresh, consumer);
        EXPECT_EQ(Errors(), std::vector<std::string>{c.message});
    }
}

TEST_F(EventsObserverTest, TheLoggerIsSilentUnlessRouted) {
    Runtime::OrlixGamesLoger::SetRouteToGameLog(false);
    // Removing an undeclared event normally reports an error, so the empty log shows that routing
    // silences errors as well as debug messages.
    observer.RemoveEvent("Nothing");
    Runtime::OrlixGamesLoger::DebugLog("a message");
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace toolkittest
