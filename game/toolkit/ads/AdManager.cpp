/*
 * Puts ad requests through the limiter and on to whichever back-end was supplied. Level results
 * can arrive as "Win" and "Fail" events, which become ordinary interstitial requests with their
 * own placement ids. The limiter learns of closed ads from events of its own, so nothing is
 * reported back to it here.
 */
#include "game/toolkit/ads/AdManager.h"

#include <utility>

#include "game/toolkit/observer/EventsObserver.h"
#include "game/toolkit/observer/OrlixGamesLoger.h"
#include "game/toolkit/settings/SDKSettings.h"
#include "game/toolkit/subscription/SubscriptionsManager.h"

namespace Orlix::OrlixToolKit::Runtime {

AdManager::AdManager(std::shared_ptr<IInterstial> interstitialSystem,
                     std::shared_ptr<IRewardedAd> rewardedSystem,
                     std::unique_ptr<AdsLimiter> adsLimiter)
    : _interstitialSystem(std::move(interstitialSystem)),
      _rewardedSystem(std::move(rewardedSystem)),
      _adsLimiter(std::move(adsLimiter)) {
    // The setting is read once and kept, so the destructor removes exactly what was registered
    // even if the setting has changed since.
    _useAutoInter = SDKSettings::Instance()->adsSettings().automaticInterOnComleteLevel;
    if (_useAutoInter) {
        auto& observer = EventsObserver::Instance();
        observer.RegisterAction("Win", EventHandler::Of(this, &AdManager::OnLevelWin));
        observer.RegisterAction("Fail", EventHandler::Of(this, &AdManager::OnLevelFail));
    }
}

// The handlers are bound to this object, so they must leave the shared observer before it goes;
// the same object and method pairs are passed as at registration.
AdManager::~AdManager() {
    if (_useAutoInter) {
        auto& observer = EventsObserver::Instance();
        observer.RemoveAction("Win", EventHandler::Of(this, &AdManager::OnLevelWin));
        observer.RemoveAction("Fail", EventHandler::Of(this, &AdManager::OnLevelFail));
    }
}

void AdManager::OnLevelWin(const std::string&, const Parameter&) {
    ShowInterstitialAd("OnWinScreen");
}

void AdManager::OnLevelFail(const std::string&, const Parameter&) {
    ShowInterstitialAd("OnLoseScreen");
}

void AdManager::ShowInterstitialAd(const std::string& placementId) {
    // Counts requests, including those refused below, so the number can run ahead of the ads
    // shown.
    ++_playedLvl;
    // Reserved for the subscription offer: the pacing is not even asked.
    if (SubscriptionsManager::CanShowSubscription(_playedLvl)) return;
    // Without a limiter nothing is shown, whereas a missing back-end only drops the request after
    // it was logged.
    if (!_adsLimiter || !_adsLimiter->CanShowInter()) return;
    OrlixGamesLoger::DebugLog("Show Interstitial with placement id = " + placementId);
    if (_interstitialSystem) _interstitialSystem->ShowInterstitial(placementId);
}

void AdManager::ShowRewardedAd(const std::string& placementId, std::function<void()> rwCompleted,
                               std::function<void()> rwClosed) {
    // A refused request returns without running either callback, and so does one without a
    // back-end.
    if (!_adsLimiter || !_adsLimiter->CanShowRW()) return;
    OrlixGamesLoger::DebugLog("Show Rewarded with placement id = " + placementId);
    if (_rewardedSystem)
        _rewardedSystem->ShowRewarded(placementId, std::move(rwCompleted), std::move(rwClosed));
}

}  // namespace Orlix::OrlixToolKit::Runtime
