/*
 * Calls the static facade that game code uses and checks what each call does before the start,
 * after it, offline and with ads switched off. A reward request checks the network first and
 * raises a notice when there is none; the fixture subscribes to that notice and counts it. Tests
 * that need managers call StartToolkit, which also waits for the mediation service to load ads.
 * Results are read from the ad overlay, the analytics store and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/toolkit/core/OrlixToolKit.h"
#include "game/toolkit/facade/Orlix.h"
#include "game/toolkit/facade/Utility.h"
#include "game/toolkit/sdk/LocalAnalyticsSdk.h"
#include "game/toolkit/sdk/LocalMediationSdk.h"
#include "tests/game/toolkit/ToolkitFixture.h"

namespace toolkittest {
namespace {

using Infrastructure::Orlix;
using Infrastructure::Utility;
using Runtime::OrlixToolKit;

class OrlixTest : public ToolkitTest {
protected:
    OrlixTest() {
        // A counter rather than a flag, so tests can tell one notice from two. The subscription
        // holds this and must not fire after the fixture is gone.
        Orlix::NoInternetConnection().Subscribe([this] { ++noInternet; });
    }
    void StartToolkit() {
        OrlixToolKit::Instance().Initilize(nullptr);
        TickSeconds(2.0f);  // the mediation service comes up and loads its ads
    }
    Runtime::Sdk::LocalMediationSdk& Mediation() {
        return dynamic_cast<Runtime::Sdk::LocalMediationSdk&>(ToolkitHost::Mediation());
    }
    std::vector<Runtime::Sdk::StoredAnalyticsEvent> Stored() {
        return dynamic_cast<Runtime::Sdk::LocalAnalyticsSdk&>(ToolkitHost::Analytics())
            .StoredEvents();
    }
    // Counts the log lines of successful network checks, which is how tests learn how often a call
    // checked.
    int Available() {
        return GameLogCount(engine::LogLevel::Log, "Internet connection is available.");
    }
    int Unavailable() { return GameLogCount(engine::LogLevel::Log, "No internet connection."); }

    int noInternet = 0;
};

TEST_F(OrlixTest, BeforeTheStartNothingHappensAndAnOfflineRewardTellsTheInterface) {
    t->network().SetOverride(false);
    bool rewarded = false;
    Orlix::AdvertisingInterstitial("retry_button");
    Orlix::SendLevelStart(1, 0, 1);
    Orlix::SendLevelCompleted();
    Orlix::AdvertisingReward("multiplay_gems", [&] { rewarded = true; });
    // The single notice comes from the reward; the interstitial and the level reports before it
    // stay silent without a started toolkit.
    EXPECT_EQ(noInternet, 1);
    EXPECT_FALSE(rewarded);
    EXPECT_FALSE(OrlixToolKit::Instance().wasInitialized());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Unavailable(), 1);  // not ready: no second check
}

TEST_F(OrlixTest, OnlineButNotStartedARewardDoesNothing) {
    bool rewarded = false;
    Orlix::AdvertisingReward("multiplay_gems", [&] { rewarded = true; });
    // Longer than the 5.5 seconds in which a shown ad pays out, so a reward that was merely late
    // would be caught.
    TickSeconds(6.0f);
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(noInternet, 0);
    EXPECT_EQ(Available(), 1);
}

TEST_F(OrlixTest, StartedARewardChecksTheNetworkTwiceAndArrivesWithTheAd) {
    StartToolkit();
    // Makes front() below the first line of the reward request instead of a line from the start.
    log.Clear();
    bool rewarded = false;
    Orlix::AdvertisingReward("multiplay_gems", [&] { rewarded = true; });
    // One check is made even before the toolkit is started; the second follows only once it is.
    EXPECT_EQ(Available(), 2);
    EXPECT_EQ(Messages().front(), "Show Rewarded with placement id = multiplay_gems");
    ASSERT_NE(Mediation().Overlay(), nullptr);
    // Showing the ad is not enough: the callback waits until the ad has played.
    EXPECT_FALSE(rewarded);
    TickSeconds(5.5f);
    EXPECT_TRUE(rewarded);
}

TEST_F(OrlixTest, StartedButOfflineARewardIsRefusedWithTheNotice) {
    StartToolkit();
    // Switched off after the ads were loaded, so the refusal comes from the network check and not
    // from a missing ad.
    t->network().SetOverride(false);
    bool rewarded = false;
    Orlix::AdvertisingReward("fail_next_level", [&] { rewarded = true; });
    TickSeconds(6.0f);
    EXPECT_EQ(noInternet, 1);
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(Mediation().Overlay(), nullptr);
}

TEST_F(OrlixTest, WithAdsSwitchedOffRewardsAreGrantedAtOnceAndNothingIsReported) {
    StartToolkit();
    // Switched off after the start, so the managers exist and the silence below is due to the
    // switch.
    Orlix::ShowAd = false;
    log.Clear();
    int rewards = 0;
    Orlix::AdvertisingReward("reward_shop_button", [&] { ++rewards; });
    // No frame has run, so the callback was called inside the request.
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(noInternet, 0);
    t->network().SetOverride(false);
    Orlix::AdvertisingReward("reward_shop_button", [&] { ++rewards; });
    // Being offline does not withhold the reward in this mode; it is granted and the notice is
    // raised as well.
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(noInternet, 1);
    Orlix::AdvertisingReward("reward_shop_button", nullptr);  // nothing beyond the notice
    EXPECT_EQ(noInternet, 2);
    Orlix::AdvertisingInterstitial("open_shop");
    Orlix::SendLevelStart(3, 0, 3);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Mediation().Overlay(), nullptr);
    EXPECT_TRUE(Stored().empty());
}

TEST_F(OrlixTest, LevelReportsLandInTheAnalyticsStoreInOrder) {
    StartToolkit();
    Orlix::SendLevelStart(1, 0, 1);
    clock.Advance(12);
    Orlix::SendLevelFailed();
    Orlix::SendLevelStart(1, 0, 1);
    clock.Advance(20);
    Orlix::SendLevelCompleted();
    Orlix::SendLevelStart(2, 0, 2);
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 5u);
    std::vector<std::string> names;
    for (const auto& event : stored) names.push_back(event.Name + " " + event.Progression[1]);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Start 1", "Fail 1", "Start 1", "Complete 1", "Start 2"}));
    // The second start of level 1 resets the timer: the completion reports 20 seconds, not the 12
    // + 20 = 32 since the first start.
    EXPECT_EQ(stored[3].Fields.back(), (Runtime::Sdk::AnalyticsField{"level_time", 20}));
    // The facade call passed three numbers and no type, so "Regular" is its default.
    EXPECT_EQ(stored[4].Fields.back(),
              (Runtime::Sdk::AnalyticsField{"level_type", std::string("Regular")}));
}

TEST_F(OrlixTest, InterstitialsGoThroughThePacing) {
    StartToolkit();
    Orlix::SendLevelStart(2, 0, 2);
    // 31 seconds after the level start the pacing lets the interstitial through; the overlay then
    // carries the placement given to the facade.
    clock.Advance(31);
    Orlix::AdvertisingInterstitial("between_levels");
    ASSERT_NE(Mediation().Overlay(), nullptr);
    EXPECT_EQ(Mediation().Overlay()->placement(), "between_levels");
}

TEST_F(OrlixTest, TheUtilityRunsItsActionOnlyWithNetwork) {
    int runs = 0;
    EXPECT_TRUE(Utility::CheckInternetConnection([&] { ++runs; }));
    // A null action is allowed, and the result still tells whether there is network.
    EXPECT_TRUE(Utility::CheckInternetConnection(nullptr));
    t->network().SetOverride(false);
    EXPECT_FALSE(Utility::CheckInternetConnection([&] { ++runs; }));
    // Three checks, one run: the second had no action and the third had no network. Each check
    // still logged its line, two available and one not.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Available(), 2);
    EXPECT_EQ(Unavailable(), 1);
}

}  // namespace
}  // namespace toolkittest
