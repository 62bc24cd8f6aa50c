#pragma once

#include <optional>
#include <string>

#include "game/toolkit/analytics/IAnalytics.h"
#include "game/toolkit/analytics/IDesignEvent.h"
#include "game/toolkit/helpers/WallClock.h"
#include "game/toolkit/observer/EventHandler.h"

namespace Orlix::OrlixToolKit::Runtime {

// Level reports for a publisher whose own SDK does the reporting: it only produces the
// game-loop events and sends nothing.
class DravelAnalytics : public IAnalytics, public IDesignEvent {
public:
    DravelAnalytics();

    void SendLevelCompletedEvent() override;
    void SendLevelStartEvent(int levelNumber, int cycleNumber, int levelIndex,
                             const std::string& levelType) override;
    void SendLevelFailedEvent() override;
    void SendDesignEvent(const std::string&, const DesignEventValues&) override {}

private:
    int _levelNumber = 0;
    int _levelIndex = 0;
    int _cycleNumber = 0;
    std::string _levelType = "Regular";
    std::optional<WallClock::TimePoint> _startedLvlTime;
    EventHandler _OnlevelStart;
    EventHandler _OnlevelWin;
    EventHandler _OnlevelFail;
};

}  // namespace Orlix::OrlixToolKit::Runtime
