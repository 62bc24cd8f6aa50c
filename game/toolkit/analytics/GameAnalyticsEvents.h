#pragma once

#include <optional>
#include <string>

#include "game/toolkit/analytics/IAnalytics.h"
#include "game/toolkit/analytics/IDesignEvent.h"
#include "game/toolkit/helpers/WallClock.h"
#include "game/toolkit/observer/EventHandler.h"

namespace Orlix::OrlixToolKit::Runtime {

// Level reports to the analytics service, each also raising the toolkit's game-loop event
// ("Start", "Win", "Fail"): those events are the clock of levels for pacing, rate-us and
// subscription, so a report raises its event before anything is sent.
class GameAnalyticsEvents : public IAnalytics, public IDesignEvent {
public:
    GameAnalyticsEvents();

    void SendLevelCompletedEvent() override;
    void SendLevelStartEvent(int levelNumber, int cycleNumber, int levelIndex,
                             const std::string& levelType) override;
    void SendLevelFailedEvent() override;
    void SendDesignEvent(const std::string& eventName, const DesignEventValues& values) override;

    EventHandler OnLevelStart;
    EventHandler OnLevelFailed;
    EventHandler OnLevelCompleted;

private:
    // Whole seconds since the level started; before any start the largest int, since the
    // start lies at the beginning of time.
    int _timeForLevel() const;
    void SendLevelEnd(const EventHandler& raise, const char* label, bool completed);

    int _levelNumber = 0;
    int _levelIndex = 0;
    int _cycleNumber = 0;
    std::string _levelType = "Regular";
    std::optional<WallClock::TimePoint> _startedLvlTime;
};

}  // namespace Orlix::OrlixToolKit::Runtime
