/*
 * Writes level reports and design events to the debug log and raises the shared game-loop events.
 * A start stores the level data, and later win and fail reports reuse it.
 */
#include "game/toolkit/analytics/DummyAnalytics.h"

#include <fmt/format.h>

#include "game/toolkit/observer/EventsObserver.h"
#include "game/toolkit/observer/OrlixGamesLoger.h"

namespace Orlix::OrlixToolKit::Runtime {

DummyAnalytics::DummyAnalytics() {
    auto& observer = EventsObserver::Instance();
    _OnlevelStart = observer.AddEvent("Start");
    _OnlevelWin = observer.AddEvent("Win");
    _OnlevelFail = observer.AddEvent("Fail");
}

// Prints the stored fields, so a start event must save its arguments before calling this.
void DummyAnalytics::Log(const char* what) const {
    OrlixGamesLoger::DebugLog(fmt::format(
        "[DummyDesignEvent] {} with level = {} cycleNumber = {} levelIndex = {} LevelType = {}",
        what, _levelNumber, _cycleNumber, _levelIndex, _levelType));
}

void DummyAnalytics::SendLevelStartEvent(int levelNumber, int cycleNumber, int levelIndex,
                                         const std::string& levelType) {
    _levelNumber = levelNumber;
    _cycleNumber = cycleNumber;
    _levelIndex = levelIndex;
    _levelType = levelType;
    Log("LevelStart");
    if (_OnlevelStart) _OnlevelStart("LevelStart", _levelNumber);
}

// Names the level of the last start; before a first start that is level 0 with type "Regular".
void DummyAnalytics::SendLevelCompletedEvent() {
    Log("LevelComplete");
    if (_OnlevelWin) _OnlevelWin("LevelWin", _levelNumber);
}

void DummyAnalytics::SendLevelFailedEvent() {
    Log("LevelFail");
    if (_OnlevelFail) _OnlevelFail("LevelFail", _levelNumber);
}

void DummyAnalytics::SendDesignEvent(const std::string& eventName,
                                     const DesignEventValues& values) {
    std::string message = "[DummyDesignEvent] event name = " + eventName + " + values = ";
    // Pairs are appended in their given order, each followed by a space: a=1 and b=2 end the
    // message with "key = a value = 1 key = b value = 2 ".
    for (const auto& [key, value] : values) message += "key = " + key + " value = " + value + " ";
    OrlixGamesLoger::DebugLog(message);
}

}  // namespace Orlix::OrlixToolKit::Runtime
