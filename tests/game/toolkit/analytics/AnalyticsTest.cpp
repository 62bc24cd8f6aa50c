/*
 * Drives the analytics and attribution back ends and compares three results with exact values: the
 * events stored by the local SDK, the game-loop events raised on the observer, and the log text.
 * Tests that expect stored events call Initilize first, because an uninitialised service drops
 * what it is sent. A test that listens builds its back end before it registers handlers, since
 * creating an analytics back end declares the game-loop events. The handlers append to a vector in
 * the fixture, and stored events are read back from the SDK. Level times follow the fixture's
 * clock, which the tests advance by hand.
 */
#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/toolkit/analytics/AnalytycsManager.h"
#include "game/toolkit/analytics/AppsFlyerInit.h"
#include "game/toolkit/analytics/DummyAnalytics.h"
#include "game/toolkit/analytics/GameAnalyticsEvents.h"
#include "game/toolkit/analytics/GameAnalyticsInit.h"
#include "game/toolkit/observer/EventsObserver.h"
#include "game/toolkit/sdk/LocalAnalyticsSdk.h"
#include "game/toolkit/sdk/LocalAttributionSdk.h"
#include "game/toolkit/settings/Encryption.h"
#include "game/toolkit/settings/Keys.h"
#include "tests/game/toolkit/ToolkitFixture.h"

namespace toolkittest {
namespace {

using Runtime::EventHandler;
using Runtime::EventsObserver;
using Runtime::Parameter;
using Runtime::Sdk::AnalyticsField;
using Runtime::Sdk::AnalyticsFields;
using Runtime::Sdk::LocalAnalyticsSdk;
using Runtime::Sdk::LocalAttributionSdk;
using Runtime::Sdk::StoredAnalyticsEvent;

class AnalyticsTest : public ToolkitTest {
protected:
    // Asks the host on each call instead of keeping a reference, so a test that calls Restart()
    // midway reads the current service. The cast to a reference throws std::bad_cast if the host
    // holds another implementation, so a wrong setup fails loudly.
    LocalAnalyticsSdk& Sdk() { return dynamic_cast<LocalAnalyticsSdk&>(ToolkitHost::Analytics()); }
    LocalAttributionSdk& Attribution() {
        return dynamic_cast<LocalAttributionSdk&>(ToolkitHost::Attribution());
    }
    // Handlers on the three game-loop events that write "<event>:<label>:<parameter>".
    void Listen() {
        // The name pointers refer to string literals, so the copy in each handler stays valid
        // after the loop. The handlers also hold this, so they must not be raised once the fixture
        // is gone.
        for (const char* name : {"Start", "Win", "Fail"}) {
            EventsObserver::Instance().RegisterAction(
                name, EventHandler::FromFunction([this, name](const std::string& label,
                                                              const Parameter& parameter) {
                    // The pointer form of any_cast gives null on a type mismatch, and the
                    // parameter is then read as an int. The "int " prefix keeps the two apart in
                    // the expectations: a string "7" gives "Start:LevelStart:7", an int 3 gives
                    // "Start:LevelStart:int 3".
                    const auto* text = std::any_cast<std::string>(&parameter);
                    raised.push_back(
                        std::string(name) + ":" + label + ":" +
                        (text ? *text : "int " + std::to_string(std::any_cast<int>(parameter))));
                }));
        }
    }
    // Lines in the order in which the handlers ran.
    std::vector<std::string> raised;
};

TEST_F(AnalyticsTest, ALevelStartAndCompletionRaiseTheirEventsAndStoreTheirFieldsInOrder) {
    Runtime::GameAnalyticsInit().Initilize();
    Runtime::GameAnalyticsEvents events;
    Listen();
    events.SendLevelStartEvent(7, 2, 3, "Regular");
    clock.Advance(42.6);
    events.SendLevelCompletedEvent();

    EXPECT_EQ(raised, (std::vector<std::string>{"Start:LevelStart:7", "Win:LevelComplete:7"}));
    const std::vector<StoredAnalyticsEvent> stored = Sdk().StoredEvents();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].Category, "progression");
    EXPECT_EQ(stored[0].Name, "Start");
    EXPECT_EQ(stored[0].Progression, (std::vector<std::string>{"World", "7", "Phase"}));
    // The fields form an ordered sequence, so this comparison fixes their order as well as their
    // values.
    EXPECT_EQ(stored[0].Fields, (AnalyticsFields{{"level_cycle_number", 2},
                                                 {"level_number", 7},
                                                 {"level_position", 3},
                                                 {"level_type", std::string("Regular")}}));
    EXPECT_FALSE(stored[0].MergeFields);
    EXPECT_EQ(stored[1].Name, "Complete");
    // The completion carries level_time where the start had level_type, although its log line
    // still names the type. The clock moved 42.6 seconds and the field holds 42: the fraction is
    // dropped, not rounded.
    EXPECT_EQ(stored[1].Fields, (AnalyticsFields{{"level_cycle_number", 2},
                                                 {"level_number", 7},
                                                 {"level_position", 3},
                                                 {"level_time", 42}}));
    const std::vector<std::string> messages = Messages();
    // Each report logs one line last, so the start's line is the one before the final line.
    EXPECT_EQ(messages[messages.size() - 2],
              "[GA] LevelStart event with level = 7 levelcycle = 2 levelIndex = 3 LevelType = "
              "Regular");
    EXPECT_EQ(
        messages.back(),
        "[GA] LevelComplete event with level = 7 levelTime = 42 levelcycle = 2 levelIndex = 3 "
        "LevelType = Regular");
}

TEST_F(AnalyticsTest, TheStartHandlersRunBeforeTheStartIsSent) {
    Runtime::GameAnalyticsInit().Initilize();
    Runtime::GameAnalyticsEvents events;
    // 99 is a count the empty store cannot give, so the check for 0 also fails if the handler
    // never runs.
    std::size_t storedWhenRaised = 99;
    EventsObserver::Instance().RegisterAction(
        "Start", EventHandler::FromFunction([&](const std::string&, const Parameter&) {
            // Samples the store while the event is being raised; 0 means the report has not
            // reached the SDK yet.
            storedWhenRaised = Sdk().StoredEvents().size();
        }));
    events.SendLevelStartEvent(1, 0, 1, "Regular");
    EXPECT_EQ(storedWhenRaised, 0u);
}

TEST_F(AnalyticsTest, FailuresReuseTheLastStartWithAGrowingLevelTime) {
    Runtime::GameAnalyticsInit().Initilize();
    Runtime::GameAnalyticsEvents events;
    Listen();
    events.SendLevelStartEvent(4, 1, 4, "Regular");
    clock.Advance(5);
    events.SendLevelFailedEvent();
    clock.Advance(7);
    // A failure does not end the level. The second report still counts from the start, so it gives
    // 5 + 7 = 12 seconds and not the 7 since the first failure.
    events.SendLevelFailedEvent();
    const auto stored = Sdk().StoredEvents();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1].Name, "Fail");
    EXPECT_EQ(stored[1].Fields.back(), (AnalyticsField{"level_time", 5}));
    EXPECT_EQ(stored[2].Fields.back(), (AnalyticsField{"level_time", 12}));
    // Index 1 is the level number in the order cycle, number, position, time; it comes from the
    // start, as the failure call takes no arguments.
    EXPECT_EQ(stored[2].Fields[1], (AnalyticsField{"level_number", 4}));
    EXPECT_EQ(raised.back(), "Fail:LevelFail:4");
    EXPECT_EQ(Messages().back(),
              "[GA] LevelFail event with level = 4 levelTime = 12 levelcycle = 1 levelIndex = 4 "
              "LevelType = Regular");
}

TEST_F(AnalyticsTest, AReportBeforeAnyStartHasZerosAndTheLargestLevelTime) {
    Runtime::GameAnalyticsInit().Initilize();
    Runtime::GameAnalyticsEvents events;
    events.SendLevelCompletedEvent();
    const auto stored = Sdk().StoredEvents();
    ASSERT_EQ(stored.size(), 1u);
    // With no start to count from, the level time is expected at the top of the int range, not as
    // a negative or wrapped number. The other fields keep their zero defaults.
    EXPECT_EQ(stored[0].Fields, (AnalyticsFields{{"level_cycle_number", 0},
                                                 {"level_number", 0},
                                                 {"level_position", 0},
                                                 {"level_time", std::numeric_limits<int>::max()}}));
}

TEST_F(AnalyticsTest, DesignEventsKeepTheirPairsInOrder) {
    Runtime::GameAnalyticsInit().Initilize();
    auto events = std::make_shared<Runtime::GameAnalyticsEvents>();
    // One object fills both of the manager's roles, level events and design events.
    Runtime::AnalytycsManager manager(events, events);
    manager.SendDesignEvent("shop_open", {{"a", "1"}, {"b", "2"}});
    const auto stored = Sdk().StoredEvents();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Category, "design");
    EXPECT_EQ(stored[0].Name, "shop_open");
    // The values stay strings: "1" is stored as text and not turned into a number.
    EXPECT_EQ(stored[0].Fields,
              (AnalyticsFields{{"a", std::string("1")}, {"b", std::string("2")}}));
}

TEST_F(AnalyticsTest, TheAnalyticsServiceStartsOnlyWithBothKeys) {
    struct Case {
        const char* name;
        std::vector<Runtime::KeyNamePair> keys;
        bool started;
    };
    // An empty key and an absent key must be refused alike.
    const Case cases[] = {
        {"both", {{"GA_GameKey", "game-key-abc"}, {"GA_SecretKey", "secret-key-abc"}}, true},
        {"secret empty", {{"GA_GameKey", "game-key-abc"}, {"GA_SecretKey", ""}}, false},
        {"game key missing", {{"GA_SecretKey", "secret-key-abc"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh host, otherwise the service started by the first case could make
        // the later ones look started. The keys must be in place before Initilize reads them.
        Restart();
        UseKeys(c.keys);
        Runtime::GameAnalyticsInit().Initilize();
        EXPECT_EQ(Sdk().IsInitialized(), c.started);
        EXPECT_EQ(Sdk().HasGameKey(), c.started);
        EXPECT_EQ(Sdk().IsImpressionsSubscribed(), c.started);
        const std::vector<std::string> errors = Errors();
        // The empty check comes first because back() on an empty vector is undefined. Comparing
        // the result with !c.started tests both directions: the error must appear on refusal and
        // be absent on success.
        const bool refused =
            !errors.empty() &&
            errors.back() ==
                "[SDK] Can't connect to GameAnalytics. Key is empty. Check the initial data.";
        EXPECT_EQ(refused, !c.started);
        if (c.started) {
            EXPECT_EQ(Messages().back(), "[SDK] GameAnalytics initialized with GameKey=********");
            // Searches the whole log, so the key may not appear in another line either, beyond the
            // masked one above.
            EXPECT_EQ(WholeLog().find("game-key-abc"), std::string::npos);
        }
    }
}

TEST_F(AnalyticsTest, ReportsWithoutTheServiceStillRaiseTheEventsButStoreNothing) {
    // Without keys Initilize refuses, and the service stays uninitialised for the rest of the
    // test.
    UseKeys({});
    Runtime::GameAnalyticsInit().Initilize();
    Runtime::GameAnalyticsEvents events;
    Listen();
    events.SendLevelStartEvent(1, 0, 1, "Regular");
    EXPECT_EQ(raised, std::vector<std::string>{"Start:LevelStart:1"});
    EXPECT_TRUE(Sdk().StoredEvents().empty());
    // The start was still handed to the SDK, which counted it as dropped instead of storing it.
    EXPECT_EQ(Sdk().DroppedEvents(), 1);
}

TEST_F(AnalyticsTest, TheAttributionServiceIsInitializedStartedAndDebugged) {
    Runtime::AppsFlyerInit().Initilize();
    // The comparison fixes the order too: init, then start, then the debug flag.
    EXPECT_EQ(Attribution().Calls(),
              (std::vector<std::string>{"initSDK", "startSDK", "setIsDebug(true)"}));
    EXPECT_TRUE(Attribution().IsStarted());

    Restart();
    UseKeys({});
    Runtime::AppsFlyerInit().Initilize();
    // The key is checked before the SDK is touched, so a refusal leaves no call behind, not even
    // initSDK.
    EXPECT_TRUE(Attribution().Calls().empty());
    EXPECT_EQ(Errors().back(),
              "[SDK] Can't connect to AppsFlyer. Key is empty. Check the initial data");
}

TEST_F(AnalyticsTest, TheDummyReportsLogAndRaiseIntegerLevels) {
    Runtime::DummyAnalytics dummy;
    Listen();
    dummy.SendLevelStartEvent(3, 1, 2, "Regular");
    // The completion takes no level, so the 3 in its event and log line is remembered from the
    // start. Its label here is "LevelWin", where GameAnalyticsEvents raises "LevelComplete".
    dummy.SendLevelCompletedEvent();
    dummy.SendDesignEvent("e", {{"a", "1"}});
    EXPECT_EQ(raised, (std::vector<std::string>{"Start:LevelStart:int 3", "Win:LevelWin:int 3"}));
    // The whole message list is compared, so an extra line would fail the test. The design event's
    // line ends in a space because that follows each key and value.
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  "[DummyDesignEvent] LevelStart with level = 3 cycleNumber = 1 levelIndex = 2 "
                  "LevelType = Regular",
                  "[DummyDesignEvent] LevelComplete with level = 3 cycleNumber = 1 levelIndex = 2 "
                  "LevelType = Regular",
                  "[DummyDesignEvent] event name = e + values = key = a value = 1 "}));
}

}  // namespace
}  // namespace toolkittest
