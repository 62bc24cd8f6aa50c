#pragma once

#include "game/toolkit/analytics/ISDKInit.h"
#include "game/toolkit/sdk/ITrackingAuthorizationListener.h"

namespace Orlix::OrlixToolKit::Runtime {

// Starts the analytics service with the game and secret keys of the settings.
class GameAnalyticsInit : public ISDKInit, public Sdk::ITrackingAuthorizationListener {
public:
    void Initilize() override;

    // Whatever the player answers to the tracking prompt, the service starts.
    void GameAnalyticsATTListenerNotDetermined() override;
    void GameAnalyticsATTListenerRestricted() override;
    void GameAnalyticsATTListenerDenied() override;
    void GameAnalyticsATTListenerAuthorized() override;
};

}  // namespace Orlix::OrlixToolKit::Runtime
