/*
 * Forwards level reports to one implementation and design events to another, skipping whichever is
 * null. One object can fill both roles, as DummyAnalytics and DravelAnalytics implement both
 * interfaces.
 */
#include "game/toolkit/analytics/AnalytycsManager.h"

#include <utility>

namespace Orlix::OrlixToolKit::Runtime {

AnalytycsManager::AnalytycsManager(std::shared_ptr<IAnalytics> analyticsImplementation,
                                   std::shared_ptr<IDesignEvent> designEventsImplementation)
    : _analyticsImplementation(std::move(analyticsImplementation)),
      _designEventsImplementation(std::move(designEventsImplementation)) {}

void AnalytycsManager::SendLevelStart(int levelNumber, int cycleNumber, int levelIndex,
                                      const std::string& levelType) {
    if (_analyticsImplementation)
        _analyticsImplementation->SendLevelStartEvent(levelNumber, cycleNumber, levelIndex,
                                                      levelType);
}

// Takes no level: the implementations shown here report the one remembered from their last start
// event, so SendLevelStart has to come first. The same holds for SendLevelFailed.
void AnalytycsManager::SendLevelCompleted() {
    if (_analyticsImplementation) _analyticsImplementation->SendLevelCompletedEvent();
}

void AnalytycsManager::SendLevelFailed() {
    if (_analyticsImplementation) _analyticsImplementation->SendLevelFailedEvent();
}

void AnalytycsManager::SendDesignEvent(const std::string& eventName,
                                       const DesignEventValues& values) {
    if (_designEventsImplementation)
        _designEventsImplementation->SendDesignEvent(eventName, values);
}

}  // namespace Orlix::OrlixToolKit::Runtime
