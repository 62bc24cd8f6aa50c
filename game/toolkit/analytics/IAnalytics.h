/*
 * Contract for level reports: only the start carries the level's data, so an implementer must
 * remember it for the completion or failure.
 */
#pragma once

#include <string>

namespace Orlix::OrlixToolKit::Runtime {

// Level progression reports.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void SendLevelCompletedEvent() = 0;
    virtual void SendLevelStartEvent(int levelNumber, int cycleNumber, int levelIndex,
                                     const std::string& levelType) = 0;
    virtual void SendLevelFailedEvent() = 0;
};

}  // namespace Orlix::OrlixToolKit::Runtime
