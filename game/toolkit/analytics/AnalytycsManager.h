#pragma once

#include <memory>
#include <string>

#include "game/toolkit/analytics/DesignEventValues.h"
#include "game/toolkit/analytics/IAnalytics.h"
#include "game/toolkit/analytics/IDesignEvent.h"

namespace Orlix::OrlixToolKit::Runtime {

// The toolkit's analytics entry: level reports and design events, passed to the
// implementations it was given.
class AnalytycsManager {
public:
    AnalytycsManager(std::shared_ptr<IAnalytics> analyticsImplementation,
                     std::shared_ptr<IDesignEvent> designEventsImplementation);

    void SendLevelStart(int levelNumber, int cycleNumber, int levelIndex,
                        const std::string& levelType);
    void SendLevelCompleted();
    void SendLevelFailed();
    void SendDesignEvent(const std::string& eventName, const DesignEventValues& values);

private:
    std::shared_ptr<IAnalytics> _analyticsImplementation;
    std::shared_ptr<IDesignEvent> _designEventsImplementation;
};

}  // namespace Orlix::OrlixToolKit::Runtime
