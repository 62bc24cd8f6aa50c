/*
 * Raises the shared level events and reports the same moments to the analytics service, with a
 * debug log line for each. A start stores the level data and the start time; win and fail both go
 * through SendLevelEnd, which reads them back. Design events take a separate path and use none of
 * this state.
 */
#include "game/toolkit/analytics/GameAnalyticsEvents.h"

#include <fmt/format.h>

#include <limits>

#include "game/toolkit/observer/EventsObserver.h"
#include "game/toolkit/observer/OrlixGamesLoger.h"
#include "game/toolkit/sdk/IAnalyticsSdk.h"
#include "game/toolkit/sdk/ToolkitHost.h"

namespace Orlix::OrlixToolKit::Runtime {

GameAnalyticsEvents::GameAnalyticsEvents() {
    _levelType = "Regular";
    auto& observer = EventsObserver::Instance();
    OnLevelStart = observer.AddEvent("Start");
    OnLevelFailed = observer.AddEvent("Fail");
    OnLevelCompleted = observer.AddEvent("Win");
}

// Whole seconds since the last start: started at second 10 and read at second 55, it gives 45.
// Before a first start it gives the largest int, so an unknown time does not look like a very
// short level.
int GameAnalyticsEvents::_timeForLevel() const {
    if (!_startedLvlTime) return std::numeric_limits<int>::max();
    return WallClock::WholeSeconds(*_startedLvlTime, WallClock::Now());
}

void GameAnalyticsEvents::SendLevelStartEvent(int levelNumber, int cycleNumber, int levelIndex,
                                              const std::string& levelType) {
    _levelNumber = levelNumber;
    _cycleNumber = cycleNumber;
    _levelIndex = levelIndex;
    _levelType = levelType;
    if (OnLevelStart) OnLevelStart("LevelStart", std::to_string(_levelNumber));
    // Set after the raise, so time spent in that call is not part of the level time.
    _startedLvlTime = WallClock::Now();
    Sdk::ToolkitHost::Analytics().NewProgressionEvent(
        Sdk::AnalyticsProgressionStatus::Start, "World", std::to_string(_levelNumber), "Phase",
        {{"level_cycle_number", _cycleNumber},
         {"level_number", _levelNumber},
         {"level_position", _levelIndex},
         {"level_type", _levelType}},
        false);
    OrlixGamesLoger::DebugLog(fmt::format(
        "[GA] LevelStart event with level = {} levelcycle = {} levelIndex = {} LevelType = {}",
        _levelNumber, _cycleNumber, _levelIndex, _levelType));
}

void GameAnalyticsEvents::SendLevelCompletedEvent() {
    SendLevelEnd(OnLevelCompleted, "LevelComplete", true);
}

void GameAnalyticsEvents::SendLevelFailedEvent() {
    SendLevelEnd(OnLevelFailed, "LevelFail", false);
}

// Shared by both endings; only the handler, the label and the status differ. The start time is not
// cleared, so a second ending without a new start is measured from the same moment.
void GameAnalyticsEvents::SendLevelEnd(const EventHandler& raise, const char* label,
                                       bool completed) {
    // Raised before the report, so time spent in this call does count towards level_time.
    if (raise) raise(label, std::to_string(_levelNumber));
    Sdk::ToolkitHost::Analytics().NewProgressionEvent(
        completed ? Sdk::AnalyticsProgressionStatus::Complete
                  : Sdk::AnalyticsProgressionStatus::Fail,
        "World", std::to_string(_levelNumber), "Phase",
        {{"level_cycle_number", _cycleNumber},
         {"level_number", _levelNumber},
         {"level_position", _levelIndex},
         {"level_time", _timeForLevel()}},
        false);
    // The time is computed anew for the log and can be higher than the one sent if a second has
    // passed in between.
    OrlixGamesLoger::DebugLog(
        fmt::format("[GA] {} event with level = {} levelTime = {} levelcycle = {} levelIndex = {} "
                    "LevelType = {}",
                    label, _levelNumber, _timeForLevel(), _cycleNumber, _levelIndex, _levelType));
}

void GameAnalyticsEvents::SendDesignEvent(const std::string& eventName,
                                          const DesignEventValues& values) {
    Sdk::AnalyticsFields fields;
    // Copies the pairs in order into the service's own field type; an empty list still sends the
    // event.
    for (const auto& [key, value] : values) fields.push_back({key, value});
    Sdk::ToolkitHost::Analytics().NewDesignEvent(eventName, fields, false);
}

}  // namespace Orlix::OrlixToolKit::Runtime
