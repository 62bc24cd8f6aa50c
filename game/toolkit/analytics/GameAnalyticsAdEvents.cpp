/*
 * Translates the toolkit's ad types into those of the analytics service and forwards the event
 * with its SDK name and placement.
 */
#include "game/toolkit/analytics/GameAnalyticsAdEvents.h"

#include "game/toolkit/sdk/IAnalyticsSdk.h"
#include "game/toolkit/sdk/ToolkitHost.h"

namespace Orlix::OrlixToolKit::Runtime {

void GameAnalyticsAdEvents::SendAdEvent(AdActionsEnum adAction, AdTypes adType,
                                        const std::string& adSdkName,
                                        const std::string& adPlacement) {
    // Stays Undefined for a type that no case below matches, so such an event is still sent. The
    // types are mapped by name, unlike the action, which is cast by number.
    Sdk::AnalyticsAdType type = Sdk::AnalyticsAdType::Undefined;
    switch (adType) {
        case AdTypes::Banner:
            type = Sdk::AnalyticsAdType::Banner;
            break;
        case AdTypes::Interstitial:
            type = Sdk::AnalyticsAdType::Interstitial;
            break;
        case AdTypes::Rewarded:
            type = Sdk::AnalyticsAdType::RewardedVideo;
            break;
    }
    // The service numbers its actions as the toolkit does, Undefined 0 to Loaded 6.
    Sdk::ToolkitHost::Analytics().NewAdEvent(static_cast<int>(adAction), type, adSdkName,
                                             adPlacement);
}

}  // namespace Orlix::OrlixToolKit::Runtime
