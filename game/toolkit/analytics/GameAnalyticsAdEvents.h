#pragma once

#include "game/toolkit/analytics/IAdEvents.h"

namespace Orlix::OrlixToolKit::Runtime {

// Advertisement events sent to the analytics service.
class GameAnalyticsAdEvents : public IAdEvents {
public:
    void SendAdEvent(AdActionsEnum adAction, AdTypes adType, const std::string& adSdkName,
                     const std::string& adPlacement) override;
};

}  // namespace Orlix::OrlixToolKit::Runtime
