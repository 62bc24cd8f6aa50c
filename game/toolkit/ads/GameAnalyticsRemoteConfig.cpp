/*
 * Connects the analytics service's remote values to the toolkit's handler interface. Reads go
 * straight to the service, while its update event is passed on to the actions registered in the
 * base class.
 */
#include "game/toolkit/ads/GameAnalyticsRemoteConfig.h"

#include <utility>

#include "game/toolkit/observer/OrlixGamesLoger.h"
#include "game/toolkit/sdk/IAnalyticsSdk.h"
#include "game/toolkit/sdk/ToolkitHost.h"

namespace Orlix::OrlixToolKit::Runtime {

GameAnalyticsRemoteConfig::GameAnalyticsRemoteConfig() : _sdk(Sdk::ToolkitHost::Analytics()) {
    _sdk.OnRemoteConfigsUpdatedEvent().Subscribe(this, &GameAnalyticsRemoteConfig::UpdateConfig);
    LogTestingIds();
}

// The service's event refers to this object, so the subscription has to end with it.
GameAnalyticsRemoteConfig::~GameAnalyticsRemoteConfig() {
    _sdk.OnRemoteConfigsUpdatedEvent().Unsubscribe(this, &GameAnalyticsRemoteConfig::UpdateConfig);
}

void GameAnalyticsRemoteConfig::LogTestingIds() const {
    OrlixGamesLoger::DebugLog(" GA ABTesting_Id: " + _sdk.GetABTestingId() +
                              "GA ABTesting_Variant_Id: " + _sdk.GetABTestingVariantId());
}

void GameAnalyticsRemoteConfig::RegisterUpdate(std::function<void()> UpdateAction) {
    RemoteConfigsHandler::RegisterUpdate(std::move(UpdateAction));
}

std::string GameAnalyticsRemoteConfig::GetValue(const std::string& key,
                                                const std::string& defaultValue) {
    // Called only for its logging: the base calls the virtual LogValues, which lands in the
    // override below, and its returned text is discarded.
    RemoteConfigsHandler::GetValue(key, defaultValue);
    return _sdk.GetRemoteConfigsValueAsString(key, defaultValue);
}

void GameAnalyticsRemoteConfig::LogValues(const std::string& key, const std::string& defaultValue) {
    OrlixGamesLoger::DebugLog("GA_RemoteConfig Handler tried to get name = " + key +
                              " with defaul value = " + defaultValue);
}

void GameAnalyticsRemoteConfig::UpdateConfig() {
    // Registered actions run first, then the test ids are logged again, since they may differ
    // after an update.
    InvokeConfigUpdate();
    LogTestingIds();
}

}  // namespace Orlix::OrlixToolKit::Runtime
