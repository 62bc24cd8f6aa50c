/*
 * Checks at which completed levels the subscription window and the rate-us prompt are asked for,
 * and what the dummy versions of both do. Recording implementations are given to the real managers
 * and note the current level in a shared Recorder. Play writes the intervals to the settings,
 * builds the managers, raises win and fail events for a run of levels, and destroys the managers
 * again. The expected lists come from Every, which leaves out the levels reserved for the
 * subscription window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/toolkit/observer/EventsObserver.h"
#include "game/toolkit/subscription/DummyRateUs.h"
#include "game/toolkit/subscription/DummySubscription.h"
#include "game/toolkit/subscription/RateUsManager.h"
#include "game/toolkit/subscription/SubscriptionsManager.h"
#include "tests/game/toolkit/ToolkitFixture.h"

namespace toolkittest {
namespace {

using Runtime::EventHandler;
using Runtime::EventsObserver;
using Runtime::IRateUs;
using Runtime::ISubscription;
using Runtime::RateUsManager;
using Runtime::SubscriptionsManager;

// Writes the counted level at which each window or prompt was asked for.
struct Recorder {
    // Set before each event is raised, so whatever a manager asks for while handling the event is
    // filed under that level.
    int Level = 0;
    std::vector<int> Subscriptions;
    std::vector<int> RateUs;
};

// Keeps only a reference, so the Recorder has to outlive it. First and later windows land in the
// same list and cannot be told apart there.
class RecordingSubscription : public ISubscription {
public:
    explicit RecordingSubscription(Recorder& recorder) : _recorder(recorder) {}
    void ShowSubscription(std::function<void()> closed) override {
        _recorder.Subscriptions.push_back(_recorder.Level);
        // Calling an empty std::function throws, hence the test before the call.
        if (closed) closed();
    }
    void FirstSubscription(std::function<void()> closed) override { ShowSubscription(closed); }

private:
    Recorder& _recorder;
};

class RecordingRateUs : public IRateUs {
public:
    explicit RecordingRateUs(Recorder& recorder) : _recorder(recorder) {}
    void ShowRateUS() override { _recorder.RateUs.push_back(_recorder.Level); }

private:
    Recorder& _recorder;
};

class SubscriptionAndRateUsTest : public ToolkitTest {
protected:
    // Creates the managers in the toolkit's order (rate-us before subscription) and reports
    // `count` levels, alternating wins and fails.
    void Play(int subscriptionEvery, int rateUsEvery, int count) {
        // Both intervals are written before the managers exist, because the subscription manager
        // takes over its interval when it is built.
        Settings().subscriptionSettings().showSubscriptionEvery = subscriptionEvery;
        Settings().rateUsSettings().shouldShowRateUsEveryNLevels = rateUsEvery;
        auto& observer = EventsObserver::Instance();
        // The returned handlers are what raises the events in the loop below.
        EventHandler win = observer.AddEvent("Win");
        EventHandler fail = observer.AddEvent("Fail");
        {
            // The inner block ends the managers' lives before the handler counts are checked.
            RateUsManager rateUs(std::make_shared<RecordingRateUs>(recorder));
            SubscriptionsManager subscription(std::make_shared<RecordingSubscription>(recorder));
            // Odd levels are won and even ones failed. With an interval of 5, windows at both 5 (a
            // win) and 10 (a fail) show that the two events feed one count.
            for (int level = 1; level <= count; ++level) {
                recorder.Level = level;
                (level % 2 == 1 ? win : fail)("LevelComplete", std::to_string(level));
            }
        }
        // The managers unhooked themselves when they went.
        EXPECT_EQ(observer.HandlerCount("Win"), 0);
        EXPECT_EQ(observer.HandlerCount("Fail"), 0);
    }

    Recorder recorder;
};

// Lists the multiples of n up to and including upTo, without those in `except`: Every(3, 30, {15,
// 30}) gives 3, 6, 9, 12, 18, 21, 24, 27. n must be at least 1, or the loop would not move towards
// its end.
std::vector<int> Every(int n, int upTo, std::vector<int> except = {}) {
    std::vector<int> result;
    for (int c = n; c <= upTo; c += n)
        if (std::find(except.begin(), except.end(), c) == except.end()) result.push_back(c);
    return result;
}

TEST_F(SubscriptionAndRateUsTest, IntervalsOverThirtyLevels) {
    struct Case {
        const char* name;
        int subscriptionEvery;
        int rateUsEvery;
        std::vector<int> subscriptions;
        std::vector<int> rateUs;
    };
    const std::vector<int> all = Every(1, 30);
    // A level due for the window is closed to the prompt. With 5 and 6 both fall on 30, so the
    // prompt keeps 6, 12, 18 and 24. With a window interval of 0 nothing is reserved and 30 stays
    // in the prompt's list. An interval of -1 acts like 1.
    const Case cases[] = {
        {"5 and 6: the prompt skips the reserved 30", 5, 6, Every(5, 30), {6, 12, 18, 24}},
        {"0: no window, nothing reserved", 0, 6, {}, Every(6, 30)},
        {"1: every level reserved", 1, 6, all, {}},
        {"-1: every level reserved", -1, 6, all, {}},
        {"rate-us 0: never prompted", 5, 0, Every(5, 30), {}},
        {"rate-us -3 prompts like 3", 5, -3, Every(5, 30), Every(3, 30, {15, 30})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Levels noted in the previous case would otherwise still be in the lists.
        recorder = Recorder{};
        Play(c.subscriptionEvery, c.rateUsEvery, 30);
        EXPECT_EQ(recorder.Subscriptions, c.subscriptions);
        EXPECT_EQ(recorder.RateUs, c.rateUs);
    }
}

TEST_F(SubscriptionAndRateUsTest, TheReservedIntervalIsSharedAndSetByTheManager) {
    // The interval belongs to the class, so it can be read and asked about before a manager
    // exists. At 5, level 10 and level 0 divide evenly and level 7 does not.
    EXPECT_EQ(SubscriptionsManager::SubscriptionEvery, 5);
    EXPECT_TRUE(SubscriptionsManager::CanShowSubscription(10));
    EXPECT_TRUE(SubscriptionsManager::CanShowSubscription(0));
    EXPECT_FALSE(SubscriptionsManager::CanShowSubscription(7));
    Settings().subscriptionSettings().showSubscriptionEvery = 0;
    EventsObserver::Instance().AddEvent("Win");
    EventsObserver::Instance().AddEvent("Fail");
    SubscriptionsManager manager(std::make_shared<RecordingSubscription>(recorder));
    EXPECT_EQ(SubscriptionsManager::SubscriptionEvery, 0);
    // With interval 0 no window is due at level 5, while level 0 still answers true.
    EXPECT_FALSE(SubscriptionsManager::CanShowSubscription(5));
    EXPECT_TRUE(SubscriptionsManager::CanShowSubscription(0));
}

TEST_F(SubscriptionAndRateUsTest, TheDummyWindowAnnouncesItselfAndClosesAtOnce) {
    auto& observer = EventsObserver::Instance();
    std::vector<std::string> order;
    {
        Runtime::DummySubscription window;
        // The parameter must hold a std::string, since any_cast throws for another type.
        auto record = [&](const std::string& label, const Runtime::Parameter& parameter) {
            order.push_back(label + "=" + std::any_cast<std::string>(parameter));
        };
        // Registered after the window is created, because the window brings these events with it
        // and takes them away when destroyed.
        observer.RegisterAction("SubscriptionShow", EventHandler::FromFunction(record));
        observer.RegisterAction("SubscriptionClosed", EventHandler::FromFunction(record));
        // The caller's callback runs between the two events, so listeners to the closed event hear
        // of it after the caller does.
        window.FirstSubscription([&] { order.push_back("closed callback"); });
        EXPECT_EQ(order, (std::vector<std::string>{"SubscriptionShow=1", "closed callback",
                                                   "SubscriptionClosed=1"}));
        EXPECT_EQ(Messages(), std::vector<std::string>{"[DummySubscription]Subscription shown"});
    }
    // Its events went with it.
    EXPECT_FALSE(observer.HasEvent("SubscriptionShow"));
    EXPECT_FALSE(observer.HasEvent("SubscriptionClosed"));
}

TEST_F(SubscriptionAndRateUsTest, TheDummyPromptOnlyReports) {
    Runtime::DummyRateUs prompt;
    prompt.ShowRateUS();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Tried to show Rate us via dummy"});
}

}  // namespace
}  // namespace toolkittest
