/*
 * Stands in for real ads by running the caller's callbacks and raising the shown and hidden events
 * itself, with no service behind it. Everything happens inside the call, before it returns.
 */
#include "game/toolkit/mediation/DummyAdsImplementation.h"

#include "game/toolkit/observer/EventsObserver.h"
#include "game/toolkit/observer/OrlixGamesLoger.h"

namespace Orlix::OrlixToolKit::Runtime {

DummyAdsImplementation::DummyAdsImplementation() {
    auto& observer = EventsObserver::Instance();
    _OnInterShown = observer.AddEvent("InterstitialShown");
    _OnRWShown = observer.AddEvent("RewardedShown");
    _OnInterHiden = observer.AddEvent("InterstitialHiden");
    _OnRWHiden = observer.AddEvent("RewardedHiden");
}

void DummyAdsImplementation::ShowInterstitial(const std::string& placementID) {
    OrlixGamesLoger::DebugLog("Show Dummy inter " + placementID);
    // The handler is empty when the name was already declared, and the event is then skipped. The
    // parameter is a boxed int, not an ad record, so ParameterText reads it as "1".
    if (_OnInterShown) _OnInterShown("InterShow " + placementID, 1);
    if (_OnInterHiden) _OnInterHiden("InterHiden " + placementID, 1);
}

void DummyAdsImplementation::ShowRewarded(const std::string& placementId,
                                          std::function<void()> rwCompleted,
                                          std::function<void()> rwClosed) {
    OrlixGamesLoger::DebugLog("Show Dummy rw " + placementId);
    // The order is close callback, reward callback, then the shown and hidden events, so a caller
    // must not discard in rwClosed what its rwCompleted still needs.
    if (rwClosed) rwClosed();
    if (rwCompleted) rwCompleted();
    if (_OnRWShown) _OnRWShown("RWShow " + placementId, 1);
    if (_OnRWHiden) _OnRWHiden("RWHiden " + placementId, 1);
}

void DummyAdsImplementation::ShowBanner() {
    OrlixGamesLoger::DebugLog("Show Dummy banner");
}

void DummyAdsImplementation::HideBanner() {
    OrlixGamesLoger::DebugLog("Hide Dummy banner");
}

}  // namespace Orlix::OrlixToolKit::Runtime
