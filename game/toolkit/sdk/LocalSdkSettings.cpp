/*
 * Hands each tuning value to the engine's reflector under a fixed name.
 */
#include "game/toolkit/sdk/LocalSdkSettings.h"

#include "engine/data/Reflector.h"

namespace Orlix::OrlixToolKit::Runtime::Sdk {

void LocalSdkSettings::Reflect(engine::Reflector& r) {
    // The string is the name the reflector sees: renaming a member alone leaves it unchanged,
    // while changing the string no longer matches data stored under the old one.
    r.Field("SdkInitDelaySeconds", SdkInitDelaySeconds);
    r.Field("LoadDelaySeconds", LoadDelaySeconds);
    r.Field("InterstitialSeconds", InterstitialSeconds);
    r.Field("RewardedSeconds", RewardedSeconds);
    r.Field("NoFill", NoFill);
    r.Field("AutoClose", AutoClose);
    r.Field("RewardLabel", RewardLabel);
    r.Field("RewardAmount", RewardAmount);
    r.Field("AnalyticsFile", AnalyticsFile);
    r.Field("RemoteConfigFile", RemoteConfigFile);
    r.Field("RemoteConfigPollSeconds", RemoteConfigPollSeconds);
    r.Field("ABTestingId", ABTestingId);
    r.Field("ABTestingVariantId", ABTestingVariantId);
}

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
