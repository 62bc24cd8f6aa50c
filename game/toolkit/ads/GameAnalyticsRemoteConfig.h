#pragma once

#include <string>

#include "game/toolkit/ads/RemoteConfigsHandler.h"

namespace Orlix::OrlixToolKit::Runtime {

namespace Sdk {
class IAnalyticsSdk;
}

// Remote configuration from the analytics service: values by key with a default, and an
// update whenever the service reports new values.
class GameAnalyticsRemoteConfig : public RemoteConfigsHandler {
public:
    GameAnalyticsRemoteConfig();
    ~GameAnalyticsRemoteConfig() override;
    GameAnalyticsRemoteConfig(const GameAnalyticsRemoteConfig&) = delete;
    GameAnalyticsRemoteConfig& operator=(const GameAnalyticsRemoteConfig&) = delete;

    void RegisterUpdate(std::function<void()> UpdateAction) override;
    std::string GetValue(const std::string& key, const std::string& defaultValue) override;
    void LogValues(const std::string& key, const std::string& defaultValue) override;

private:
    void UpdateConfig();
    void LogTestingIds() const;

    Sdk::IAnalyticsSdk& _sdk;
};

}  // namespace Orlix::OrlixToolKit::Runtime
