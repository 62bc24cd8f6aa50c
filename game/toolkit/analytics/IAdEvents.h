/*
 * Contract for reporting one advertisement action in a single call, along with the ad's type, the
 * ad SDK's name and the placement.
 */
#pragma once

#include <string>

#include "game/toolkit/observer/AdActionsEnum.h"
#include "game/toolkit/observer/AdTypes.h"

namespace Orlix::OrlixToolKit::Runtime {

// Advertisement events for analytics.
class IAdEvents {
public:
    virtual ~IAdEvents() = default;
    virtual void SendAdEvent(AdActionsEnum adAction, AdTypes adType, const std::string& adSdkName,
                             const std::string& adPlacement) = 0;
};

}  // namespace Orlix::OrlixToolKit::Runtime
