/*
 * Remembers the level given at its start and raises the shared "Start", "Win" and "Fail" events
 * that other toolkit classes listen to, such as AdsLimiter and AdManager.
 */
#include "game/toolkit/analytics/DravelAnalytics.h"

#include "game/toolkit/observer/EventsObserver.h"

namespace Orlix::OrlixToolKit::Runtime {

DravelAnalytics::DravelAnalytics() {
    auto& observer = EventsObserver::Instance();
    _OnlevelStart = observer.AddEvent("Start");
    _OnlevelWin = observer.AddEvent("Win");
    _OnlevelFail = observer.AddEvent("Fail");
}

void DravelAnalytics::SendLevelStartEvent(int levelNumber, int cycleNumber, int levelIndex,
                                          const std::string& levelType) {
    _levelNumber = levelNumber;
    _cycleNumber = cycleNumber;
    _levelIndex = levelIndex;
    _levelType = levelType;
    _startedLvlTime = WallClock::Now();
    // The level travels as text here but as a number on win and fail, so a listener must cope with
    // both forms.
    if (_OnlevelStart) _OnlevelStart("LevelStart", std::to_string(_levelNumber));
}

void DravelAnalytics::SendLevelCompletedEvent() {
    if (_OnlevelWin) _OnlevelWin("LevelWin", _levelNumber);
}

void DravelAnalytics::SendLevelFailedEvent() {
    if (_OnlevelFail) _OnlevelFail("LevelFail", _levelNumber);
}

}  // namespace Orlix::OrlixToolKit::Runtime
