#pragma once

#include <string>

#include "game/toolkit/analytics/IAnalytics.h"
#include "game/toolkit/analytics/IDesignEvent.h"
#include "game/toolkit/observer/EventHandler.h"

namespace Orlix::OrlixToolKit::Runtime {

// Level reports that are only logged, for builds without an analytics service. It still
// produces the game-loop events.
class DummyAnalytics : public IDesignEvent, public IAnalytics {
public:
    DummyAnalytics();

    void SendDesignEvent(const std::string& eventName, const DesignEventValues& values) override;
    void SendLevelCompletedEvent() override;
    void SendLevelStartEvent(int levelNumber, int cycleNumber, int levelIndex,
                             const std::string& levelType) override;
    void SendLevelFailedEvent() override;

private:
    void Log(const char* what) const;

    int _levelNumber = 0;
    int _levelIndex = 0;
    int _cycleNumber = 0;
    std::string _levelType = "Regular";
    EventHandler _OnlevelStart;
    EventHandler _OnlevelWin;
    EventHandler _OnlevelFail;
};

}  // namespace Orlix::OrlixToolKit::Runtime
