#pragma once

#include <string>

#include "engine/data/Asset.h"

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// Tuning of the local stand-ins for the outside services, authored at
// "OrlixGames/LocalSdkSettings".
class LocalSdkSettings : public engine::Record {
public:
    static constexpr const char* Path = "OrlixGames/LocalSdkSettings";

    // Mediation.
    float SdkInitDelaySeconds = 0.5f;
    float LoadDelaySeconds = 1.0f;
    float InterstitialSeconds = 3.0f;
    float RewardedSeconds = 5.0f;
    bool NoFill = false;
    // The ad closes by itself when its countdown ends (unattended runs).
    bool AutoClose = false;
    std::string RewardLabel = "reward";
    int RewardAmount = 1;

    // Analytics.
    std::string AnalyticsFile = "analytics.sqlite";
    std::string RemoteConfigFile = "remote_config.json";
    float RemoteConfigPollSeconds = 1.0f;
    std::string ABTestingId;
    std::string ABTestingVariantId;

    void Reflect(engine::Reflector& r) override;
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
