/*
 * Reads two keys from the settings, writes them into the analytics SDK's Android entry, then
 * initializes the SDK. On an iPhone it also registers itself for the tracking answer, and each of
 * the four answers leads to the same Initialize call.
 */
#include "game/toolkit/analytics/GameAnalyticsInit.h"

#include <string>

#include "game/toolkit/observer/OrlixGamesLoger.h"
#include "game/toolkit/sdk/IAnalyticsSdk.h"
#include "game/toolkit/sdk/ToolkitHost.h"
#include "game/toolkit/settings/SDKSettings.h"

namespace Orlix::OrlixToolKit::Runtime {

void GameAnalyticsInit::Initilize() {
    const auto settings = SDKSettings::Instance();
    const std::string gameKey = settings->GetKey("GA_GameKey");
    const std::string secretKey = settings->GetKey("GA_SecretKey");
    // One missing key is enough to stop here, before the SDK is touched, so neither Initialize nor
    // the impression subscription happens.
    if (gameKey.empty() || secretKey.empty()) {
        OrlixGamesLoger::DebugError(
            "[SDK] Can't connect to GameAnalytics. Key is empty. Check the initial data.");
        return;
    }
    Sdk::IAnalyticsSdk& sdk = Sdk::ToolkitHost::Analytics();
    Sdk::AnalyticsSdkSettings& sdkSettings = sdk.SettingsGA();
    sdkSettings.UseManualSessionHandling = false;
    sdkSettings.UsePlayerSettingsBuildNumber = true;
    // A negative index means the platform has no entry yet. The index is looked up again after
    // adding, since the key updates need the entry's real position.
    if (sdkSettings.IndexOf(Sdk::AnalyticsPlatform::Android) < 0)
        sdkSettings.AddPlatform(Sdk::AnalyticsPlatform::Android);
    const int android = sdkSettings.IndexOf(Sdk::AnalyticsPlatform::Android);
    sdkSettings.UpdateGameKey(android, gameKey);
    sdkSettings.UpdateSecretKey(android, secretKey);
    // The SDK gets this object as its listener, so it has to stay alive until the player answers;
    // OrlixToolKit keeps its starters for that.
    if (Sdk::ToolkitHost::IsIPhone()) sdk.RequestTrackingAuthorization(*this);
    sdk.Initialize();
    OrlixGamesLoger::DebugLog("[SDK] GameAnalytics initialized with GameKey=" + gameKey);
    sdk.SubscribeMaxImpressions();
}

void GameAnalyticsInit::GameAnalyticsATTListenerNotDetermined() {
    Sdk::ToolkitHost::Analytics().Initialize();
}

void GameAnalyticsInit::GameAnalyticsATTListenerRestricted() {
    Sdk::ToolkitHost::Analytics().Initialize();
}

void GameAnalyticsInit::GameAnalyticsATTListenerDenied() {
    Sdk::ToolkitHost::Analytics().Initialize();
}

void GameAnalyticsInit::GameAnalyticsATTListenerAuthorized() {
    Sdk::ToolkitHost::Analytics().Initialize();
}

}  // namespace Orlix::OrlixToolKit::Runtime
