#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace Infrastructure {

// The game's one way into the monetization toolkit: advertisements at named placements and
// level reports. Every call does nothing while the toolkit has not started; ShowAd off turns
// ads and reports off and lets rewarded requests grant their reward at once.
class Orlix {
public:
    // Raised when a rewarded ad is asked for without network.
    static engine::Event<>& NoInternetConnection();
    static bool ShowAd;

    static void AdvertisingInterstitial(const std::string& nameAction);
    // `rwCompleted` (may be empty) runs when the reward is earned.
    static void AdvertisingReward(const std::string& nameAction, std::function<void()> rwCompleted);

    static void SendLevelStart(int levelNumber, int cycleNumber, int levelIndex);
    static void SendLevelCompleted();
    static void SendLevelFailed();

private:
    static bool IsReady();
};

}  // namespace Infrastructure
