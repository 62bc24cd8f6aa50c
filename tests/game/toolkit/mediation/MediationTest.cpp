/*
 * Drives the consent and ad starter, the ad back end and the dummy back end against a local ad
 * service, by advancing simulated time instead of waiting. Start builds the starter first and then
 * the back end, after which the service needs a little time to initialize and more time for its
 * loads. A show request opens an overlay on the service. Its results come back in later frames as
 * named observer events, and these run the request's completed and closed callbacks. The dummy
 * tests need no service, because the dummy answers within the call itself.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"
#include "game/toolkit/ads/AdsLimiter.h"
#include "game/toolkit/ads/RemoteConfigsHandler.h"
#include "game/toolkit/mediation/ApplovingAds.h"
#include "game/toolkit/mediation/ApplovingInit.h"
#include "game/toolkit/mediation/DummyAdsImplementation.h"
#include "game/toolkit/observer/EventsObserver.h"
#include "game/toolkit/sdk/LocalMediationSdk.h"
#include "tests/game/toolkit/ToolkitFixture.h"

namespace toolkittest {
namespace {

using Runtime::EventHandler;
using Runtime::EventsObserver;
using Runtime::Parameter;
using Runtime::Sdk::AdOverlay;
using Runtime::Sdk::AdOverlayKind;
using Runtime::Sdk::LocalMediationSdk;

// The mediation starter and the ad back-end as the toolkit makes them, on the local service.
class MediationTest : public ToolkitTest {
protected:
    // Run this before Watch. The ad events are declared during the start, and the observer loses a
    // handler registered for a name that is not declared yet.
    void Start() {
        init = std::make_unique<Runtime::ApplovingInit>();
        init->Initilize();
        ads = std::make_unique<Runtime::ApplovingAds>();
    }
    // Started, with the service up and both ads loaded.
    void StartLoaded() {
        // Two steps are needed because the loads are requested only once the service is up. 0.6 s
        // covers the initialization and a further 1.1 s the loads, about 1.7 s in all. A failed
        // ASSERT leaves just this helper, so the calling test would still run on.
        Start();
        TickSeconds(0.6f);  // the service initializes
        TickSeconds(1.1f);  // the loads it then asks for complete
        ASSERT_TRUE(ads->IsRewardedVideoReady());
        ASSERT_TRUE(ads->IsInterstitialReady());
    }
    // The reference cast throws std::bad_cast if the host holds some other mediation, so a wrong
    // setup fails at once instead of through a null pointer.
    LocalMediationSdk& Sdk() { return dynamic_cast<LocalMediationSdk&>(ToolkitHost::Mediation()); }
    std::string Key(const std::string& name) { return Settings().GetKey(name); }
    // The event name is copied into the handler because the argument may be gone by the time the
    // event is raised. Names land in `raised` in the order the events arrive, which lets tests
    // compare whole sequences.
    void Watch(const std::string& event) {
        EventsObserver::Instance().RegisterAction(
            event, EventHandler::FromFunction([this, event](const std::string&, const Parameter&) {
                raised.push_back(event);
            }));
    }
    // A rewarded request whose callbacks write into `calls`.
    void ShowRewarded(const std::string& placement, std::vector<std::string>& calls,
                      const std::string& tag = "") {
        // `calls` is captured by reference, so the vector must outlive the request, including a
        // close callback still waiting after a failed display. The tag is copied and tells the
        // callbacks of several requests apart in one vector.
        ads->ShowRewarded(
            placement, [&calls, tag] { calls.push_back(tag + "completed"); },
            [&calls, tag] { calls.push_back(tag + "closed"); });
    }
    // Closes the ad on screen and lets the close reach everyone.
    void CloseOverlay() {
        // Pressing close does not deliver the close event inside the call, so two frames are run
        // before a test looks at the callbacks. With no overlay on screen the helper fails and
        // returns before dereferencing null.
        ASSERT_NE(Sdk().Overlay(), nullptr);
        Sdk().Overlay()->PressClose();
        Tick(2);
    }

    // Declared before `ads` and so destroyed after it, the same order in which the teardown test
    // resets them by hand.
    std::unique_ptr<Runtime::ApplovingInit> init;
    std::unique_ptr<Runtime::ApplovingAds> ads;
    std::vector<std::string> raised;
};

TEST_F(MediationTest, StartingRecordsConsentAndDeclaresTheAdEvents) {
    Start();
    // The preference key is matched letter by letter, so its spelling is part of the stored data:
    // a corrected spelling would no longer find the saved value.
    EXPECT_EQ(t->prefs().GetInt("AcceptedConcent", 0), 1);
    EXPECT_TRUE(Sdk().HasUserConsent());
    EXPECT_FALSE(Sdk().IsAgeRestrictedUser());
    EXPECT_TRUE(Sdk().DoNotSell());
    EXPECT_TRUE(Sdk().HasSdkKey());
    auto& observer = EventsObserver::Instance();
    for (const char* name : {"InterstitialShown", "InterstitialHiden", "InterstitialClicked",
                             "RewardedShown", "RewardedHiden", "RewardedClicked"})
        EXPECT_TRUE(observer.HasEvent(name)) << name;
    // Failures and rewards carry two parameters besides the label, so they live in the observer's
    // second registry and are looked up with HasEvent2.
    for (const char* name : {"InterstitialFailed", "RewardedFailed", "RewardedRewardRecieved"})
        EXPECT_TRUE(observer.HasEvent2(name)) << name;
}

TEST_F(MediationTest, AdsLoadAfterTheServiceIsUpAndTheDelayHasPassed) {
    Start();
    EXPECT_FALSE(Sdk().IsInitialized());
    TickSeconds(0.6f);
    EXPECT_TRUE(Sdk().IsInitialized());
    EXPECT_EQ(GameLogCount(engine::LogLevel::Log, "MAX SDK Initialized"), 1);
    // Being initialized is not the same as being loaded: at 0.6 s the service is up but its loads
    // are still running. They are complete at 1.7 s.
    EXPECT_FALSE(ads->IsRewardedVideoReady());
    TickSeconds(1.1f);
    EXPECT_TRUE(ads->IsRewardedVideoReady());
    EXPECT_TRUE(ads->IsInterstitialReady());
    EXPECT_TRUE(ads->IsAdAvaliable(Runtime::AdTypes::Rewarded));
    EXPECT_FALSE(ads->IsAdAvaliable(Runtime::AdTypes::Banner));
    // The ad units are keys: the messages name them masked.
    const std::vector<std::string> messages = Messages();
    EXPECT_NE(
        std::find(messages.begin(), messages.end(), "Initialize Inter with ad unit = ********"),
        messages.end());
    EXPECT_EQ(WholeLog().find(Key("MAX_InterKey")), std::string::npos);
}

TEST_F(MediationTest, WithoutNetworkLoadsFailAndAreNotRetried) {
    // The network is cut before the start so that the first loads already fail. Initialization
    // does not depend on it and still succeeds.
    t->network().SetOverride(false);
    Start();
    TickSeconds(2.0f);
    EXPECT_TRUE(Sdk().IsInitialized());
    EXPECT_FALSE(ads->IsRewardedVideoReady());
    t->network().SetOverride(true);
    // Three seconds exceed the 1.7 s that a full start with loads takes, so a retry triggered by
    // the returning network would have shown up here.
    TickSeconds(3.0f);
    EXPECT_FALSE(ads->IsRewardedVideoReady());
}

TEST_F(MediationTest, NoFillLeavesNothingToShow) {
    Sdk().SetNoFill(true);
    Start();
    TickSeconds(2.0f);
    EXPECT_FALSE(ads->IsInterstitialReady());
    std::vector<std::string> calls;
    ShowRewarded("multiplay_gems", calls);
    // Six seconds is longer than the five second rewarded countdown. An ad running without an
    // overlay would have granted its reward by then, so the empty list shows the request was
    // dropped.
    TickSeconds(6.0f);
    EXPECT_EQ(Sdk().Overlay(), nullptr);
    EXPECT_TRUE(calls.empty());
}

// Follows one rewarded ad from request to reload. The countdown is five seconds: at about 4.5 s
// nothing has been granted, at about 5.5 s the completed callback has run, and closed follows only
// after the overlay is closed.
TEST_F(MediationTest, ARewardedAdGrantsItsRewardAtTheEndOfTheCountdownAndClosesOnce) {
    StartLoaded();
    Watch("RewardedShown");
    Watch("RewardedHiden");
    std::vector<std::string> calls;
    ShowRewarded("multiplay_gems", calls);
    AdOverlay* overlay = Sdk().Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->kind(), AdOverlayKind::Rewarded);
    EXPECT_EQ(overlay->placement(), "multiplay_gems");
    EXPECT_TRUE(raised.empty());  // callbacks come in the frame, not inside the request
    Tick();
    EXPECT_EQ(raised, std::vector<std::string>{"RewardedShown"});
    TickSeconds(4.5f);
    EXPECT_TRUE(calls.empty());
    TickSeconds(1.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"completed"});
    CloseOverlay();
    EXPECT_EQ(calls, (std::vector<std::string>{"completed", "closed"}));
    EXPECT_EQ(raised, (std::vector<std::string>{"RewardedShown", "RewardedHiden"}));
    // A further close event reaches neither callback again.
    EventsObserver::Instance().InvokeEvent("RewardedHiden", "again", 1);
    // The request's own close handler took itself off after the first close. Had it stayed, the
    // event raised by hand would have added a third entry.
    EXPECT_EQ(calls.size(), 2u);
    // The closed ad was replaced.
    TickSeconds(1.1f);
    EXPECT_TRUE(ads->IsRewardedVideoReady());
}

TEST_F(MediationTest, ClosingBeforeTheEndForfeitsTheReward) {
    StartLoaded();
    std::vector<std::string> calls;
    ShowRewarded("fail_next_level", calls);
    TickSeconds(2.0f);
    CloseOverlay();
    // Two seconds before the close and five after it add up to more than the countdown, so a
    // countdown that kept running after the close would have granted the reward here.
    TickSeconds(5.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
}

TEST_F(MediationTest, TwoRewardedAdsInARowEachDeliverTheirOwnCallbacks) {
    StartLoaded();
    std::vector<std::string> calls;
    // The tags expose a leftover handler: if the first request's close callback stayed registered,
    // the second close would add another "1:closed".
    ShowRewarded("first", calls, "1:");
    TickSeconds(5.5f);
    CloseOverlay();
    TickSeconds(1.1f);
    ShowRewarded("second", calls, "2:");
    TickSeconds(5.5f);
    CloseOverlay();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"1:completed", "1:closed", "2:completed", "2:closed"}));
    // Only the reload stays on the close event.
    EXPECT_EQ(EventsObserver::Instance().HandlerCount("RewardedHiden"), 1);
}

TEST_F(MediationTest, ARewardedRequestWithOnlyAnInterstitialLoadedDoesNothing) {
    Start();
    TickSeconds(0.6f);
    Sdk().LoadInterstitial(Key("MAX_InterKey"));
    TickSeconds(1.1f);
    ASSERT_TRUE(ads->IsInterstitialReady());
    // Use the rewarded ad up so none is loaded.
    std::vector<std::string> first;
    // Shown and closed at once, which spends the loaded rewarded ad. CloseOverlay runs only two
    // frames, far less than the 1.1 s a reload is given elsewhere.
    ShowRewarded("x", first);
    CloseOverlay();
    std::vector<std::string> calls;
    ShowRewarded("y", calls);  // the reload is still under way
    // The reload finishes within these six seconds, yet nothing runs: a request made while no
    // rewarded ad is loaded is dropped, not queued until one arrives, and the loaded interstitial
    // does not stand in for it.
    TickSeconds(6.0f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MediationTest, AnInterstitialShowsOnlyWhenLoaded) {
    Start();
    // Asked for right after the start, before the service is up. The request reports False and is
    // not remembered.
    ads->ShowInterstitial("between_levels");
    EXPECT_EQ(Messages().back(), "ShownInter False");
    EXPECT_EQ(Sdk().Overlay(), nullptr);

    // 0.6 s for the service plus 1.1 s for the loads, the same total as in StartLoaded.
    TickSeconds(1.7f);
    Watch("InterstitialShown");
    Watch("InterstitialHiden");
    ads->ShowInterstitial("between_levels");
    EXPECT_EQ(Messages().back(), "ShownInter True");
    AdOverlay* overlay = Sdk().Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->kind(), AdOverlayKind::Interstitial);
    EXPECT_FALSE(overlay->canClose());
    overlay->PressClose();  // ignored during the countdown
    Tick();
    // Only the shown event has arrived, which proves that the early press did not close the ad.
    EXPECT_EQ(raised, std::vector<std::string>{"InterstitialShown"});
    TickSeconds(3.1f);
    EXPECT_TRUE(Sdk().Overlay()->canClose());
    CloseOverlay();
    EXPECT_EQ(raised, (std::vector<std::string>{"InterstitialShown", "InterstitialHiden"}));
    TickSeconds(1.1f);
    EXPECT_TRUE(ads->IsInterstitialReady());
}

TEST_F(MediationTest, ADisplayFailureCallsNeitherCallbackAndReloads) {
    StartLoaded();
    Watch("RewardedHiden");
    std::vector<std::string> calls;
    // Applies to one display only: the second request below shows normally.
    Sdk().FailNextDisplay();
    ShowRewarded("multiplay_gems", calls);
    Tick(2);
    EXPECT_EQ(Sdk().Overlay(), nullptr);
    EXPECT_TRUE(calls.empty());
    // A failed display uses the loaded ad up just as a shown one does, so a reload is needed
    // before the next request can succeed.
    EXPECT_FALSE(ads->IsRewardedVideoReady());
    TickSeconds(1.1f);
    EXPECT_TRUE(ads->IsRewardedVideoReady());
    // The failed request's close callback waits for the next close.
    std::vector<std::string> next;
    ShowRewarded("again", next);
    TickSeconds(5.5f);
    CloseOverlay();
    EXPECT_EQ(next, (std::vector<std::string>{"completed", "closed"}));
}

TEST_F(MediationTest, TheRewardIsAlsoANamedEvent) {
    StartLoaded();
    std::vector<std::string> rewards;
    EventsObserver::Instance().RegisterAction(
        "RewardedRewardRecieved",
        Runtime::EventHandler2::FromFunction(
            [&](const std::string&, const Parameter& reward, const Parameter&) {
                // The cast must name the exact type stored in the parameter. If the producer put
                // in anything else, std::any_cast would throw std::bad_any_cast.
                rewards.push_back(std::any_cast<Runtime::Sdk::MediationReward>(reward).ToString());
            }));
    std::vector<std::string> calls;
    ShowRewarded("multiplay_gems", calls);
    TickSeconds(5.5f);
    EXPECT_EQ(rewards, std::vector<std::string>{"Reward: 1 reward"});
}

TEST_F(MediationTest, TheBannerShowsAtTheBottomOnBlackOnceTheServiceIsUp) {
    Start();
    EXPECT_EQ(Sdk().ShownBanner(), nullptr);
    TickSeconds(1.8f);
    // Looked up by its ad unit key, while ShownBanner reports what is on screen. Hiding therefore
    // has to be checked through ShownBanner, and it is read after a frame has run.
    auto banner = Sdk().Banner(Key("MAX_BannerKey"));
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(banner->Position, Runtime::Sdk::BannerPosition::BottomCenter);
    EXPECT_EQ(banner->BackgroundColor, (engine::Color{0, 0, 0, 1}));
    EXPECT_TRUE(banner->Visible);
    ASSERT_NE(Sdk().ShownBanner(), nullptr);
    init->HideBanner();
    Tick();
    EXPECT_EQ(Sdk().ShownBanner(), nullptr);
}

TEST_F(MediationTest, TheOverlayIsOperatedLikeAnyScreen) {
    // The driver clicks through the normal UI path, so the event system and UI system are put in
    // place before an overlay appears.
    t->CreateGameObject("EventSystem")->AddComponent<engine::ui::EventSystem>();
    engine::ui::UISystem::Of(t.engine());
    engine::ui::UIDriver driver(t.engine());
    StartLoaded();
    std::vector<std::string> calls;
    ShowRewarded("multiplay_gems", calls);
    Tick();
    EXPECT_EQ(driver.ReadText("AdOverlay/Placement"), "multiplay_gems");
    EXPECT_EQ(driver.ReadText("AdOverlay/Countdown"), "Reward in 5");
    TickSeconds(2.0f);
    // The label shows the whole seconds left: 5 at the start, 5 - 2 = 3 here. After 3.5 s more,
    // 5.5 s have passed and it changes to the earned text.
    EXPECT_EQ(driver.ReadText("AdOverlay/Countdown"), "Reward in 3");
    TickSeconds(3.5f);
    EXPECT_EQ(driver.ReadText("AdOverlay/Countdown"), "Reward earned");
    ASSERT_TRUE(driver.Click("AdOverlay/Close"));
    Tick(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"completed", "closed"}));
    EXPECT_EQ(driver.Find("AdOverlay"), nullptr);
}

TEST_F(MediationTest, TheStarterLetsGoOfTheServiceWhenItGoes) {
    StartLoaded();
    // The back end goes first, then the starter. The service belongs to the host and outlives
    // both, so a subscription left behind would call into a destroyed object; the counts below
    // must all be zero.
    ads.reset();
    init.reset();
    auto& sdk = Sdk();
    EXPECT_EQ(sdk.OnSdkInitializedEvent().Count(), 0u);
    EXPECT_EQ(sdk.Rewarded().OnAdReceivedRewardEvent.Count(), 0u);
    EXPECT_EQ(sdk.Interstitial().OnAdHiddenEvent.Count(), 0u);
    EXPECT_EQ(EventsObserver::Instance().HandlerCount("RewardedHiden"), 0);
}

// Uses the plain toolkit fixture, since the dummy back end is built directly and needs neither the
// starter nor simulated load times.
class DummyAdsTest : public ToolkitTest {};

// The dummy runs closed before completed, the reverse of a mediated ad, and both run inside
// ShowRewarded without a frame. Code that takes either back end must not depend on the order of
// the two callbacks.
TEST_F(DummyAdsTest, ARewardedRequestClosesThenCompletesAtOnceAndCountsAsARewardedClose) {
    Settings().adsSettings().interstitialCD_aRewarded = 100;
    Runtime::DummyAdsImplementation dummy;
    std::vector<std::string> raisedEvents;
    auto& observer = EventsObserver::Instance();
    for (const char* name :
         {"RewardedShown", "RewardedHiden", "InterstitialShown", "InterstitialHiden"}) {
        // Registered after the dummy is built, because a handler for an undeclared event would be
        // lost. `name` is copied as a pointer, which stays valid because it points to a string
        // literal.
        observer.RegisterAction(
            name, EventHandler::FromFunction([&raisedEvents, name](const std::string& label,
                                                                   const Parameter& parameter) {
                raisedEvents.push_back(std::string(name) + "(" + label + ", " +
                                       std::to_string(std::any_cast<int>(parameter)) + ")");
            }));
    }
    // Declared by hand, as no level code runs here to do it, and before the limiter is built and
    // the event is raised.
    observer.AddEvent("Start");
    Runtime::AdsLimiter limiter(std::make_shared<Runtime::RemoteConfigsHandler>());
    observer.InvokeEvent("Start", "LevelStart", std::string("2"));
    // 31 is just past the ordinary cooldown of 30, and the level "2" raised above meets the
    // default level of 2, so an interstitial is allowed.
    clock.Advance(31);
    EXPECT_TRUE(limiter.CanShowInter());

    std::vector<std::string> calls;
    dummy.ShowRewarded(
        "multiplay_gems", [&] { calls.push_back("completed"); },
        [&] { calls.push_back("closed"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"closed", "completed"}));
    EXPECT_EQ(raisedEvents, (std::vector<std::string>{"RewardedShown(RWShow multiplay_gems, 1)",
                                                      "RewardedHiden(RWHiden multiplay_gems, 1)"}));
    // The same step of 31 that was enough before now falls short of 100, so the refusal can only
    // come from the cooldown after a rewarded ad.
    clock.Advance(31);
    EXPECT_FALSE(limiter.CanShowInter());  // the rewarded cooldown of 100 now applies

    dummy.ShowInterstitial("retry_button");
    EXPECT_EQ(raisedEvents.back(), "InterstitialHiden(InterHiden retry_button, 1)");
    // Seven messages in exact order: five settings queries, then the two shows. Neighbouring
    // literals without a comma join into one message, so a lost comma would silently merge two
    // entries.
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "DummyRemoteConfig Handler tried to get name = inters_cd with defaul "
                              "value = 30",
                              "DummyRemoteConfig Handler tried to get name = inters_cd_rv with "
                              "defaul value = 100",
                              "DummyRemoteConfig Handler tried to get name = inters_level with "
                              "defaul value = 2",
                              "DummyRemoteConfig Handler tried to get name = "
                              "inters_cd_afterfirstlaunch with defaul value = 120",
                              "DummyRemoteConfig Handler tried to get name = inters_uselvls with "
                              "defaul value = 1",
                              "Show Dummy rw multiplay_gems", "Show Dummy inter retry_button"}));
}

TEST_F(DummyAdsTest, EmptyCallbacksAreSkippedAndTheBannerOnlyReports) {
    Runtime::DummyAdsImplementation dummy;
    // The dummy calls back at once, so an empty std::function that was not skipped would throw
    // std::bad_function_call right here.
    dummy.ShowRewarded("x", nullptr, nullptr);
    dummy.ShowBanner();
    dummy.HideBanner();
    const std::vector<std::string> messages = Messages();
    EXPECT_EQ(messages[messages.size() - 2], "Show Dummy banner");
    EXPECT_EQ(messages.back(), "Hide Dummy banner");
}

}  // namespace
}  // namespace toolkittest
