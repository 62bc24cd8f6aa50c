/*
 * Starts the whole toolkit through its singleton and checks the wiring between the managers, the
 * observer's events and the local SDK services. Some tests call Initilize directly, others let a
 * scene component or the example scene do it once the network is there. Handler counts show which
 * managers subscribed and that a second start adds none. Time matters in two ways: ticks advance
 * frames so that services come up and ads play, while the fixture's clock measures levels and ad
 * pacing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"
#include "game/toolkit/ads/IInterstial.h"
#include "game/toolkit/analytics/IDesignEvent.h"
#include "game/toolkit/core/ExampleGameManager.h"
#include "game/toolkit/core/ImplementationsFactory.h"
#include "game/toolkit/core/OrlixToolKit.h"
#include "game/toolkit/core/OrlixToolKitInit.h"
#include "game/toolkit/facade/Orlix.h"
#include "game/toolkit/mediation/ApplovingInit.h"
#include "game/toolkit/observer/EventsObserver.h"
#include "game/toolkit/sdk/LocalAnalyticsSdk.h"
#include "game/toolkit/sdk/LocalAttributionSdk.h"
#include "game/toolkit/sdk/LocalMediationSdk.h"
#include "game/toolkit/subscription/SubscriptionsManager.h"
#include "tests/game/toolkit/ToolkitFixture.h"

namespace toolkittest {
namespace {

using Runtime::EventHandler;
using Runtime::EventsObserver;
using Runtime::OrlixToolKit;
using Runtime::Parameter;

// A scene component that implements two of the toolkit's interfaces itself.
class SceneBackEnd : public engine::Component,
                     public Runtime::IInterstial,
                     public Runtime::IDesignEvent {
public:
    // Both overrides stay empty because the factory test compares object identity and never calls
    // them.
    void ShowInterstitial(const std::string&) override {}
    void SendDesignEvent(const std::string&, const Runtime::DesignEventValues&) override {}
};

class OrlixToolKitTest : public ToolkitTest {
protected:
    OrlixToolKit& Toolkit() { return OrlixToolKit::Instance(); }
};

TEST_F(OrlixToolKitTest, TheStartWiresEveryManagerAndReleasesTheSettings) {
    bool firstClosed = false;
    Toolkit().Initilize([&] { firstClosed = true; });
    EXPECT_TRUE(Toolkit().wasInitialized());
    EXPECT_TRUE(firstClosed);  // the first window closes before the start returns
    EXPECT_NE(Toolkit().adManager(), nullptr);
    EXPECT_NE(Toolkit().analyticsManager(), nullptr);
    EXPECT_NE(Toolkit().rateUsManager(), nullptr);
    // These managers exist only after the start; before it adManager() is null, as
    // TheInstanceIsMadeOnce checks.
    EXPECT_NE(Toolkit().subscriptionManager(), nullptr);

    auto& observer = EventsObserver::Instance();
    // Reload, then pacing; on level ends rate-us, then subscription (no automatic interstitial).
    EXPECT_EQ(observer.HandlerCount("InterstitialHiden"), 2);
    EXPECT_EQ(observer.HandlerCount("RewardedHiden"), 2);
    EXPECT_EQ(observer.HandlerCount("Start"), 1);
    EXPECT_EQ(observer.HandlerCount("Win"), 2);
    EXPECT_EQ(observer.HandlerCount("Fail"), 2);
    EXPECT_EQ(observer.HandlerCount2("InterstitialFailed"), 1);

    auto& attribution =
        dynamic_cast<Runtime::Sdk::LocalAttributionSdk&>(ToolkitHost::Attribution());
    EXPECT_TRUE(attribution.IsStarted());
    EXPECT_TRUE(ToolkitHost::Analytics().IsInitialized());
    EXPECT_EQ(Runtime::SubscriptionsManager::SubscriptionEvery, 5);
    // A released record loads again for the mediation service's later key reads.
    TickSeconds(2.0f);
    EXPECT_TRUE(ToolkitHost::Mediation().IsInitialized());
    // An unreadable or empty key would have left a "Key is empty" error here.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(OrlixToolKitTest, ASecondStartOnlyReports) {
    Toolkit().Initilize(nullptr);
    // Kept to show that the second call does not replace the managers.
    Runtime::AdManager* ads = Toolkit().adManager();
    Toolkit().Initilize(nullptr);
    EXPECT_EQ(Errors(), std::vector<std::string>{"OrlixToolKit was already initialized"});
    EXPECT_EQ(Toolkit().adManager(), ads);
    // Still the two handlers of the first start; wiring again would make it four, and each level
    // end would then count twice.
    EXPECT_EQ(EventsObserver::Instance().HandlerCount("Win"), 2);
}

TEST_F(OrlixToolKitTest, WithAdsOffTheDummyBackEndDeclaresTheAdEventsAndThePacingAttaches) {
    // Must be set before the factory or Initilize runs, since both choose their back ends from it.
    Settings().adsSettings().isEnabled = false;
    const auto inits = Runtime::ImplementationsFactory::CreateSDKinits();
    ASSERT_EQ(inits.size(), 2u);
    // The cast gives null for any other type, so this shows that the mediation initialiser is not
    // first in the list.
    EXPECT_EQ(dynamic_cast<Runtime::ApplovingInit*>(inits[0].get()), nullptr);

    Toolkit().Initilize(nullptr);
    auto& observer = EventsObserver::Instance();
    EXPECT_TRUE(observer.HasEvent("RewardedHiden"));
    // The dummy declares the event for a closed ad but not the one for a failed ad.
    EXPECT_FALSE(observer.HasEvent2("RewardedFailed"));
    EXPECT_EQ(observer.HandlerCount("RewardedHiden"), 1);  // the pacing only
    EXPECT_FALSE(ToolkitHost::Mediation().IsInitialized());

    std::vector<std::string> calls;
    Toolkit().adManager()->ShowRewardedAd(
        "multiplay_gems", [&] { calls.push_back("completed"); },
        [&] { calls.push_back("closed"); });
    // No frame runs after the request, so the dummy calls both callbacks before it returns, closed
    // first and completed second.
    EXPECT_EQ(calls, (std::vector<std::string>{"closed", "completed"}));
}

TEST_F(OrlixToolKitTest, TheLevelClockDrivesRateUsAndSubscription) {
    Toolkit().Initilize(nullptr);
    // Drops the lines of the start, so the counts below cover the six levels alone.
    log.Clear();
    auto* analytics = Toolkit().analyticsManager();
    // With an interval of 5, six completed levels reach the subscription once. One level end
    // raises one "Win", which drives both the rate-us and the subscription manager.
    for (int level = 1; level <= 6; ++level) {
        analytics->SendLevelStart(level, 0, level, "Regular");
        analytics->SendLevelCompleted();
    }
    const std::vector<std::string> messages = Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "[DummySubscription]Subscription shown"),
              1);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Tried to show Rate us via dummy"), 1);
}

TEST_F(OrlixToolKitTest, TheFactoryUsesAnObjectThatImplementsTheInterface) {
    auto* component = t->CreateGameObject("BackEnd")->AddComponent<SceneBackEnd>();
    using Factory = Runtime::ImplementationsFactory;
    // The factory hands back the component itself, not a wrapper or a copy, so the raw pointers
    // must match.
    EXPECT_EQ(Factory::CreateInterstitialImplementation(component).get(), component);
    EXPECT_EQ(Factory::CreateDesignEventsImplementation(component).get(), component);
    // The two calls above log this line once between them.
    EXPECT_EQ(GameLogCount(engine::LogLevel::Log, "Done"), 1);
    // Not an analytics implementation: a new one (which declares the game-loop events).
    EXPECT_NE(Factory::CreateAnalyticEventsImplementation(component), nullptr);
    EXPECT_TRUE(EventsObserver::Instance().HasEvent("Start"));
}

TEST_F(OrlixToolKitTest, NoKeyValueReachesTheLogInAWholeRun) {
    std::vector<std::string> keys;
    // The keys are copied before the start, because the start releases the settings record.
    for (const char* name : {"MAX_SdkKey", "MAX_InterKey", "MAX_RewardedKey", "MAX_BannerKey",
                             "GA_GameKey", "GA_SecretKey", "AF_SdkKey"})
        keys.push_back(Settings().GetKey(name));
    Toolkit().Initilize(nullptr);
    TickSeconds(2.0f);
    Infrastructure::Orlix::SendLevelStart(2, 0, 2);
    // Gives the pacing enough time since the level start to let the interstitial through.
    clock.Advance(40);
    Infrastructure::Orlix::AdvertisingInterstitial("between_levels");
    TickSeconds(4.0f);
    Infrastructure::Orlix::AdvertisingReward("multiplay_gems", nullptr);
    // Long enough for the rewarded ad to run, so the lines logged while it plays are searched too.
    TickSeconds(6.0f);
    const std::string all = WholeLog();
    // Finding the masked line proves that key lines were logged at all; without it the searches
    // below could pass on an empty log.
    EXPECT_NE(all.find("Initialize Banner with ad unit = ********"), std::string::npos);
    for (const std::string& key : keys) {
        // An empty string is found at position 0 of any text, so an empty key would fail the
        // search below for the wrong reason.
        ASSERT_FALSE(key.empty());
        EXPECT_EQ(all.find(key), std::string::npos);
    }
}

TEST_F(OrlixToolKitTest, TheInstanceIsMadeOnce) {
    OrlixToolKit& first = OrlixToolKit::Instance();
    EXPECT_EQ(&OrlixToolKit::Instance(), &first);
    // Asking for the instance creates it but starts nothing.
    EXPECT_FALSE(first.wasInitialized());
    EXPECT_EQ(first.adManager(), nullptr);
}

TEST_F(OrlixToolKitTest, TheStartComponentRetriesEveryFrameUntilTheNetworkIsThere) {
    // Set before the component exists, so that its first frame already finds no network.
    t->network().SetOverride(false);
    engine::GameObject* object = t->CreateGameObject("OrlixToolKitInit");
    object->AddComponent<Runtime::OrlixToolKitInit>();
    Tick(5);
    EXPECT_FALSE(Toolkit().wasInitialized());
    // The retry is quiet: the line comes when the answer changes, not 60 times a second.
    EXPECT_EQ(GameLogCount(engine::LogLevel::Log, "No internet connection."), 1);
    // It survives a scene load and starts the toolkit on the first frame with network.
    t->scenes().LoadScene("ToolkitExample");
    Tick(2);
    t->network().SetOverride(true);
    // One frame is enough, as the component tries again on each frame.
    Tick();
    EXPECT_TRUE(Toolkit().wasInitialized());
    EXPECT_EQ(GameLogCount(engine::LogLevel::Log, "Internet connection is available."), 1);
    Tick(5);
    // The count stays at 1 over five more frames: once the toolkit runs, the retry adds no further
    // line.
    EXPECT_EQ(GameLogCount(engine::LogLevel::Log, "Internet connection is available."), 1);
}

TEST_F(OrlixToolKitTest, TheExampleSceneStartsTheToolkitOnlyWithNetwork) {
    t->network().SetOverride(false);
    t->CreateGameObject("Example")->AddComponent<Runtime::ExampleGameManager>();
    Tick(5);
    EXPECT_FALSE(Toolkit().wasInitialized());
    EXPECT_EQ(GameLogCount(engine::LogLevel::Log, "No internet connection."), 1);
    t->network().SetOverride(true);
    // The example's component retries as well, so it starts in the first frame with network and
    // needs no reload.
    Tick();
    EXPECT_TRUE(Toolkit().wasInitialized());
}

TEST_F(OrlixToolKitTest, WithAdsSwitchedOffTheStartComponentNeverStarts) {
    // The network is left on here, so it is the switch alone that holds the start back.
    Infrastructure::Orlix::ShowAd = false;
    t->CreateGameObject("OrlixToolKitInit")->AddComponent<Runtime::OrlixToolKitInit>();
    Tick(5);
    EXPECT_FALSE(Toolkit().wasInitialized());
}

TEST_F(OrlixToolKitTest, TheExampleSceneStartsTheToolkitAndReportsLevelsOnTaps) {
    engine::ui::UISystem::Of(t.engine());
    engine::ui::UIDriver driver(t.engine());
    // The click is queued, so frames run until the input is consumed, at most 10. The extra 0.2
    // seconds let the handlers finish and the label update. A failed ASSERT leaves this lambda but
    // not the test.
    auto tap = [&](std::string_view path) {
        ASSERT_TRUE(driver.Click(path));
        for (int i = 0; i < 10 && engine::ui::UISystem::Of(t.engine()).HasQueuedInput(); ++i)
            Tick();
        TickSeconds(0.2f);
    };
    t->scenes().LoadScene("ToolkitExample");
    Tick(3);  // the scene loads, starts the toolkit and loads itself once more
    EXPECT_TRUE(Toolkit().wasInitialized());
    EXPECT_EQ(t->scenes().GetActiveSceneName(), "ToolkitExample");

    tap("ToolkitExample/TapArea");
    // Taps alternate between starting a level and completing it, and a start after a completion
    // moves on to the next level: start 1, complete 1, start 2.
    EXPECT_EQ(driver.ReadText("ToolkitExample/LevelText"), "Level = 1");
    tap("ToolkitExample/TapArea");
    EXPECT_EQ(driver.ReadText("ToolkitExample/LevelText"), "Level completed = 1");
    tap("ToolkitExample/TapArea");
    EXPECT_EQ(driver.ReadText("ToolkitExample/LevelText"), "Level = 2");
    auto& analytics = dynamic_cast<Runtime::Sdk::LocalAnalyticsSdk&>(ToolkitHost::Analytics());
    const auto stored = analytics.StoredEvents();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].Name, "Start");
    EXPECT_EQ(stored[1].Name, "Complete");
    // The middle part of the progression holds the level number as text.
    EXPECT_EQ(stored[2].Progression[1], "2");

    // The rewarded button shows the ad; its reward makes the button inert, its close tints it.
    TickSeconds(2.0f);
    // The wait before this tap gives the mediation service time to start and load its ads; without
    // a loaded ad no overlay would appear.
    tap("ToolkitExample/RewardedButton");
    auto& mediation = dynamic_cast<Runtime::Sdk::LocalMediationSdk&>(ToolkitHost::Mediation());
    ASSERT_NE(mediation.Overlay(), nullptr);
    EXPECT_EQ(mediation.Overlay()->placement(), "TEST");
    // Runs past the moment the reward is given, but leaves the overlay open, so the reward's
    // effect can be checked apart from that of closing.
    TickSeconds(5.5f);
    auto* button = driver.FindWidget<engine::ui::Button>("ToolkitExample/RewardedButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->interactable());
    // Closing the overlay is a separate step by the player, and the tint follows from it, not from
    // the reward.
    tap("AdOverlay/Close");
    EXPECT_EQ(button->targetGraphic()->color(), (engine::Color{0, 1, 1, 1}));
}

}  // namespace
}  // namespace toolkittest
