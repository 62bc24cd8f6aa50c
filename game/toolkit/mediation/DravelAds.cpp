/*
 * Declares the shown and hidden events for interstitial and rewarded ads when built and removes
 * them by name when destroyed. The returned callbacks are stored but never raised by this class,
 * so consumers attached to these names hear nothing from it.
 */
#include "game/toolkit/mediation/DravelAds.h"

#include "game/toolkit/observer/EventsObserver.h"

namespace Orlix::OrlixToolKit::Runtime {

DravelAds::DravelAds() {
    auto& observer = EventsObserver::Instance();
    _OnInterShown = observer.AddEvent("InterstitialShown");
    _OnRWShown = observer.AddEvent("RewardedShown");
    _OnRWHiden = observer.AddEvent("RewardedHiden");
    _OnInterHiden = observer.AddEvent("InterstitialHiden");
}

DravelAds::~DravelAds() {
    auto& observer = EventsObserver::Instance();
    observer.RemoveEvent("InterstitialShown");
    observer.RemoveEvent("RewardedShown");
    observer.RemoveEvent("RewardedHiden");
    observer.RemoveEvent("InterstitialHiden");
}

}  // namespace Orlix::OrlixToolKit::Runtime
