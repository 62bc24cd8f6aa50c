/*
 * Checks which interstitial requests get through, running the real AdManager and AdsLimiter on a
 * clock moved by hand. Level starts and ad closes come in as observer events, and a request that
 * passes ends up in the fake back-end's list of placements. Settings, stored play time and
 * remoteValues are put in place before Create(), which builds the pacing from them. Unless a case
 * says otherwise, a request needs level 2 and more than 30 whole seconds since the last ad.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/PrefsStore.h"
#include "game/toolkit/ads/AdManager.h"
#include "game/toolkit/ads/AdsLimiter.h"
#include "game/toolkit/ads/RemoteConfigsHandler.h"
#include "game/toolkit/observer/EventsObserver.h"
#include "tests/game/toolkit/ToolkitFixture.h"

namespace toolkittest {
namespace {

using Runtime::AdManager;
using Runtime::AdsLimiter;
using Runtime::EventHandler;
using Runtime::EventsObserver;

// Remote values set by the test; an absent key answers the default, as the service does.
class FakeRemoteConfig : public Runtime::RemoteConfigsHandler {
public:
    std::map<std::string, std::string> Values;
    // Overrides the service's lookup, so a key left out of Values exercises the pacing's own
    // default.
    std::string GetValue(const std::string& key, const std::string& defaultValue) override {
        auto it = Values.find(key);
        return it == Values.end() ? defaultValue : it->second;
    }
    // Announces the values as they stand now, so a test edits Values first and calls this
    // afterwards.
    void Push() { InvokeConfigUpdate(); }
};

// One object plays both roles and only notes the placements. It ignores the callbacks and raises
// no close event, so a test has to report each close itself.
class FakeBackEnd : public Runtime::IInterstial, public Runtime::IRewardedAd {
public:
    std::vector<std::string> Interstitials;
    std::vector<std::string> Rewarded;
    void ShowInterstitial(const std::string& placement) override {
        Interstitials.push_back(placement);
    }
    void ShowRewarded(const std::string& placement, std::function<void()>,
                      std::function<void()>) override {
        Rewarded.push_back(placement);
    }
};

class AdPacingTest : public ToolkitTest {
protected:
    // Runs after the base constructor has reset the toolkit, so the events are added to a fresh
    // state. The returned handlers are kept because calling one raises its event.
    AdPacingTest() {
        auto& observer = EventsObserver::Instance();
        interHiden = observer.AddEvent("InterstitialHiden");
        rewardedHiden = observer.AddEvent("RewardedHiden");
        start = observer.AddEvent("Start");
        win = observer.AddEvent("Win");
        fail = observer.AddEvent("Fail");
    }

    // The pacing and the ad manager, made now (the pacing's clock starts here).
    void Create() {
        remote = std::make_shared<FakeRemoteConfig>();
        remote->Values = remoteValues;
        backEnd = std::make_shared<FakeBackEnd>();
        // The back-end is passed twice, once for each kind of ad. When Create() is called again,
        // the new manager is built before the assignment destroys the old one, so for a moment
        // both exist.
        manager =
            std::make_unique<AdManager>(backEnd, backEnd, std::make_unique<AdsLimiter>(remote));
    }
    void StartLevel(int level) { start("LevelStart", std::to_string(level)); }
    // True when the request reached the back-end.
    bool Request(const std::string& placement = "between_levels") {
        const std::size_t before = backEnd->Interstitials.size();
        manager->ShowInterstitialAd(placement);
        return backEnd->Interstitials.size() > before;
    }
    void InterstitialClosed() { interHiden("InterHiden x", 1); }
    void RewardedClosed() { rewardedHiden("RWHiden x", 1); }
    // Play time cannot be negative, so -1 stands for nothing stored yet.
    int StoredPlayTime() { return t->prefs().GetInt(AdsLimiter::PlayedTimeKey, -1); }

    EventHandler interHiden, rewardedHiden, start, win, fail;
    std::map<std::string, std::string> remoteValues;
    std::shared_ptr<FakeRemoteConfig> remote;
    std::shared_ptr<FakeBackEnd> backEnd;
    std::unique_ptr<AdManager> manager;
};

TEST_F(AdPacingTest, FreshInstallWaitsForLevelTwoAndOneSecondPastTheVirtualAd) {
    Create();
    StartLevel(1);
    clock.Advance(5);
    EXPECT_FALSE(Request());  // level 1
    StartLevel(2);
    // The virtual ad was 30 s old at the start and is 35 s old now, so reaching level 2 was all
    // that was missing.
    EXPECT_TRUE(Request());
    EXPECT_EQ(Messages().back(), "Show Interstitial with placement id = between_levels");
}

TEST_F(AdPacingTest, AtTheStartTheVirtualAdIsExactlyOneCooldownOld) {
    Create();
    StartLevel(2);
    EXPECT_FALSE(Request());  // 30 whole seconds, not more
    // An age of 30.999 s is cut to 30 whole seconds and still refused. The last millisecond makes
    // it 31.
    clock.Advance(0.999);
    EXPECT_FALSE(Request());
    clock.Advance(0.001);
    EXPECT_TRUE(Request());
}

TEST_F(AdPacingTest, CooldownsRunFromTheCloseOfTheLastAd) {
    struct Case {
        const char* name;
        int authoredInterCooldown;
        std::map<std::string, std::string> remote;
        bool lastWasRewarded;
        double secondsAfterClose;
        bool shown;
    };
    const Case cases[] = {
        {"30 s after an interstitial", 30, {}, false, 30, false},
        {"30.9 s truncates to 30", 30, {}, false, 30.9, false},
        {"31 s after an interstitial", 30, {}, false, 31, true},
        {"authored 60: 59 s", 60, {}, false, 59, false},
        {"authored 60: 61 s", 60, {}, false, 61, true},
        {"remote 10 overrides authored 60", 60, {{"inters_cd", "10"}}, false, 11, true},
        {"after a rewarded ad its own cooldown", 30, {{"inters_cd_rv", "90"}}, true, 60, false},
        {"after a rewarded ad: 91 s", 30, {{"inters_cd_rv", "90"}}, true, 91, true},
        {"remote value that is no number is ignored", 30, {{"inters_cd", "abc"}}, false, 31, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().adsSettings().interstitialCD_aInter = c.authoredInterCooldown;
        remoteValues = c.remote;
        // A new manager also starts a new count of requests. With a shared count, the fifth case
        // would meet the reserved fifth request and be refused.
        Create();
        StartLevel(2);
        // An interstitial closes first; for the rewarded cases a rewarded ad closes later.
        InterstitialClosed();
        if (c.lastWasRewarded) {
            // Puts the interstitial's close far in the past, so only the cooldown after a rewarded
            // ad can decide: 60 s is short of 90, 91 s is enough.
            clock.Advance(1000);
            RewardedClosed();
        }
        clock.Advance(c.secondsAfterClose);
        EXPECT_EQ(Request(), c.shown);
    }
}

TEST_F(AdPacingTest, TheFirstRequestWithAuthoredSixtyPassesAtThirtyOneSeconds) {
    Settings().adsSettings().interstitialCD_aInter = 60;
    Create();
    StartLevel(2);
    // Before any real close 31 s are enough in spite of the authored 60. After the close below,
    // the same 31 s are not.
    clock.Advance(31);
    EXPECT_TRUE(Request());
    InterstitialClosed();
    clock.Advance(31);
    EXPECT_FALSE(Request());
}

TEST_F(AdPacingTest, ARewardedCloseReplacesTheInterstitialsClose) {
    remoteValues = {{"inters_cd", "100"}, {"inters_cd_rv", "5"}};
    Create();
    StartLevel(3);
    InterstitialClosed();
    clock.Advance(10);
    EXPECT_FALSE(Request());
    RewardedClosed();
    // Only 16 s have passed since the interstitial closed, far less than its 100. The later
    // rewarded close counts instead, and 6 s exceed its cooldown of 5.
    clock.Advance(6);
    EXPECT_TRUE(Request());
}

TEST_F(AdPacingTest, ThePlayTimeGateBanksSecondsOnEveryEvaluation) {
    // Turns the level gate off, so that play time decides and no level has to be started.
    remoteValues = {{"inters_uselvls", "0"}};
    Create();
    clock.Advance(50);
    EXPECT_FALSE(Request());
    // The seconds are stored even though the request was refused.
    EXPECT_EQ(StoredPlayTime(), 50);
    clock.Advance(80);
    EXPECT_TRUE(Request());
    // Only the time since the last evaluation is added: 50 + 80 = 130. Adding the whole run again
    // would give 180.
    EXPECT_EQ(StoredPlayTime(), 130);
}

TEST_F(AdPacingTest, PlayTimeFromEarlierRunsOpensTheGateAtOnce) {
    // Has to be stored before Create(). One second of this run on top of it is enough to pass.
    t->prefs().SetInt(AdsLimiter::PlayedTimeKey, 120);
    remoteValues = {{"inters_uselvls", "0"}};
    Create();
    clock.Advance(1);
    EXPECT_TRUE(Request());  // no level started at all
}

TEST_F(AdPacingTest, OnlyOneSwitchesTheLevelGateOn) {
    struct Case {
        const char* value;
        bool levelGate;
    };
    // Spaces around the number are accepted. "x" is no number, so the default stays in force, and
    // that has the level gate on.
    for (const Case& c : {Case{"1", true}, Case{"2", false}, Case{"0", false}, Case{" 1 ", true},
                          Case{"x", true}}) {
        SCOPED_TRACE(c.value);
        // Set again for each value, because evaluating a request writes the play time back to the
        // store.
        t->prefs().SetInt(AdsLimiter::PlayedTimeKey, 1000);
        remoteValues = {{"inters_uselvls", c.value}};
        Create();
        StartLevel(1);  // below the level gate, far past the play-time gate
        clock.Advance(31);
        EXPECT_EQ(Request(), !c.levelGate);
    }
}

TEST_F(AdPacingTest, ARemoteLevelThatIsNoNumberKeepsThePreviousValue) {
    // The built-in level of 2 stays in force, so a request at level 2 passes.
    remoteValues = {{"inters_level", "abc"}};
    Create();
    StartLevel(2);
    clock.Advance(31);
    EXPECT_TRUE(Request());
}

TEST_F(AdPacingTest, RemoteUpdatesAreReadWhenTheyArrive) {
    Create();
    StartLevel(2);
    clock.Advance(31);
    remote->Values["inters_level"] = "4";
    remote->Push();
    // Level 2 would have passed before the update and is now below the limit of 4. Level 4 itself
    // is enough, as the limit is inclusive.
    EXPECT_FALSE(Request());
    StartLevel(4);
    EXPECT_TRUE(Request());
}

TEST_F(AdPacingTest, EveryFifthRequestIsReservedBeforeThePacingIsAsked) {
    // The long first-launch cooldown keeps requests from passing, so the stored play time serves
    // as the trace of whether the pacing was asked.
    remoteValues = {{"inters_uselvls", "0"}, {"inters_cd_afterfirstlaunch", "100000"}};
    Create();
    for (int request = 1; request <= 4; ++request) {
        clock.Advance(10);
        EXPECT_FALSE(Request());
    }
    EXPECT_EQ(StoredPlayTime(), 40);
    clock.Advance(10);
    EXPECT_FALSE(Request());  // the fifth: the play time is not even read
    // Had the fifth request reached the pacing, another 10 s would have been stored, making 50.
    EXPECT_EQ(StoredPlayTime(), 40);
}

TEST_F(AdPacingTest, TheAutomaticInterstitialCountsLikeAnyRequest) {
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "automatic" : "off");
        Settings().adsSettings().automaticInterOnComleteLevel = automatic;
        Create();
        StartLevel(2);
        clock.Advance(31);
        win("LevelComplete", std::string("2"));
        // No close is reported, so these requests pass one after another without a cooldown. In
        // the automatic case the win has already used request 1, which makes the last of the four
        // the reserved fifth.
        for (int i = 0; i < 4; ++i) Request();
        // Requests 1 to 4 pass; the fifth is the subscription's.
        const std::vector<std::string> expected =
            automatic ? std::vector<std::string>{"OnWinScreen", "between_levels", "between_levels",
                                                 "between_levels"}
                      : std::vector<std::string>{"between_levels", "between_levels",
                                                 "between_levels", "between_levels"};
        EXPECT_EQ(backEnd->Interstitials, expected);
        // Removes this round's subscription before the next round, and after the last one leaves
        // no handler for Win.
        manager.reset();
    }
    EXPECT_EQ(EventsObserver::Instance().HandlerCount("Win"), 0);
}

TEST_F(AdPacingTest, AClockSetBackHoldsInterstitialsBack) {
    Create();
    StartLevel(2);
    InterstitialClosed();
    // The close now lies 100 s in the future, and a negative age counts as too recent.
    clock.Advance(-100);
    EXPECT_FALSE(Request());
    // From 100 s before the close to 30 s after it, which is still not more than the cooldown.
    clock.Advance(130);
    EXPECT_FALSE(Request());  // 30 s after the close
    clock.Advance(1);
    EXPECT_TRUE(Request());
}

TEST_F(AdPacingTest, RewardedRequestsAreNeverPaced) {
    Create();
    // No level has started and no time has passed, conditions under which an interstitial would be
    // refused. The callbacks may be null here because the fake back-end does not call them.
    manager->ShowRewardedAd("multiplay_gems", nullptr, nullptr);
    manager->ShowRewardedAd("fail_next_level", nullptr, nullptr);
    EXPECT_EQ(backEnd->Rewarded, (std::vector<std::string>{"multiplay_gems", "fail_next_level"}));
    EXPECT_EQ(Messages().back(), "Show Rewarded with placement id = fail_next_level");
}

TEST_F(AdPacingTest, ThePacingUnhooksItselfWhenItGoes) {
    Create();
    auto& observer = EventsObserver::Instance();
    EXPECT_EQ(observer.HandlerCount("InterstitialHiden"), 1);
    EXPECT_EQ(observer.HandlerCount("RewardedHiden"), 1);
    EXPECT_EQ(observer.HandlerCount("Start"), 1);
    // The manager owns the pacing, so resetting it destroys both. A handler left behind would be
    // called on an object that no longer exists.
    manager.reset();
    EXPECT_EQ(observer.HandlerCount("InterstitialHiden"), 0);
    EXPECT_EQ(observer.HandlerCount("RewardedHiden"), 0);
    EXPECT_EQ(observer.HandlerCount("Start"), 0);
}

}  // namespace
}  // namespace toolkittest
