/*
 * Counts finished levels from the "Win" and "Fail" events and asks for a rating when the count
 * reaches a multiple of the interval.
 */
#include "game/toolkit/subscription/RateUsManager.h"

#include <utility>

#include "game/toolkit/observer/EventsObserver.h"
#include "game/toolkit/settings/SDKSettings.h"
#include "game/toolkit/subscription/Interval.h"
#include "game/toolkit/subscription/SubscriptionsManager.h"

namespace Orlix::OrlixToolKit::Runtime {

RateUsManager::RateUsManager(std::shared_ptr<IRateUs> implementation)
    : _rateUsImplementation(std::move(implementation)) {
    // Read once, so later changes to the setting do not reach this object.
    _shouldShowEveryN = SDKSettings::Instance()->rateUsSettings().shouldShowRateUsEveryNLevels;
    auto& observer = EventsObserver::Instance();
    observer.RegisterAction("Win", EventHandler::Of(this, &RateUsManager::ShowRateUs));
    observer.RegisterAction("Fail", EventHandler::Of(this, &RateUsManager::ShowRateUs));
}

RateUsManager::~RateUsManager() {
    auto& observer = EventsObserver::Instance();
    // The handlers point at this object, so they must go before it does.
    observer.RemoveAction("Win", EventHandler::Of(this, &RateUsManager::ShowRateUs));
    observer.RemoveAction("Fail", EventHandler::Of(this, &RateUsManager::ShowRateUs));
}

void RateUsManager::ShowRateUs(const std::string&, const Parameter&) {
    ++_playedLvls;
    // With an interval of 6, counts 6 and 12 qualify; one taken by the subscription offer is
    // skipped, not postponed.
    if (IsOnInterval(_playedLvls, _shouldShowEveryN) &&
        !SubscriptionsManager::CanShowSubscription(_playedLvls) && _rateUsImplementation)
        _rateUsImplementation->ShowRateUS();
}

}  // namespace Orlix::OrlixToolKit::Runtime
