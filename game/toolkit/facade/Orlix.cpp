/*
 * Static entry points through which game code shows ads and reports levels without touching the
 * toolkit's managers. ShowAd is the master switch: IsReady combines it with the toolkit's start,
 * and calls made before that are dropped. Rewarded ads also need the network.
 */
#include "game/toolkit/facade/Orlix.h"

#include <utility>

#include "game/toolkit/core/OrlixToolKit.h"
#include "game/toolkit/facade/Utility.h"

namespace Infrastructure {

namespace {

using ::Orlix::OrlixToolKit::Runtime::OrlixToolKit;

}  // namespace

bool Orlix::ShowAd = true;

engine::Event<>& Orlix::NoInternetConnection() {
    static engine::Event<> noInternetConnection;
    return noInternetConnection;
}

// With ShowAd off the check stops early, so Instance is not called and no toolkit is created.
bool Orlix::IsReady() {
    return ShowAd && OrlixToolKit::Instance().wasInitialized();
}

void Orlix::AdvertisingInterstitial(const std::string& nameAction) {
    if (!IsReady()) return;
    if (auto* ads = OrlixToolKit::Instance().adManager()) ads->ShowInterstitialAd(nameAction);
}

// Offline, the event is raised whatever ShowAd says. With ShowAd off the reward is granted at
// once, online or not; with it on but the toolkit not started, the callback is not called.
void Orlix::AdvertisingReward(const std::string& nameAction, std::function<void()> rwCompleted) {
    if (!Utility::CheckInternetConnection()) NoInternetConnection().Invoke();
    if (IsReady() && Utility::CheckInternetConnection()) {
        if (auto* ads = OrlixToolKit::Instance().adManager())
            ads->ShowRewardedAd(nameAction, std::move(rwCompleted), [] {});
        return;
    }
    if (rwCompleted && !ShowAd) rwCompleted();
}

void Orlix::SendLevelStart(int levelNumber, int cycleNumber, int levelIndex) {
    if (!IsReady()) return;
    if (auto* analytics = OrlixToolKit::Instance().analyticsManager())
        analytics->SendLevelStart(levelNumber, cycleNumber, levelIndex, "Regular");
}

void Orlix::SendLevelCompleted() {
    if (!IsReady()) return;
    if (auto* analytics = OrlixToolKit::Instance().analyticsManager())
        analytics->SendLevelCompleted();
}

void Orlix::SendLevelFailed() {
    if (!IsReady()) return;
    if (auto* analytics = OrlixToolKit::Instance().analyticsManager()) analytics->SendLevelFailed();
}

}  // namespace Infrastructure
