/*
 * Decides when an interstitial may be shown, from the current level or play time and from the time
 * the last ad closed. Settings are loaded first, then remote values replace them, at construction
 * and again on each update from the handler. Events from the shared observer keep the level and
 * the last ad current, so CanShowInter only compares stored state with the clock.
 */
#include "game/toolkit/ads/AdsLimiter.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include "engine/data/PrefsStore.h"
#include "game/toolkit/helpers/IntText.h"
#include "game/toolkit/helpers/ParameterText.h"
#include "game/toolkit/observer/EventsObserver.h"
#include "game/toolkit/sdk/ToolkitHost.h"
#include "game/toolkit/settings/SDKSettings.h"

namespace Orlix::OrlixToolKit::Runtime {

// The order matters: InitValues loads the settings that Init then offers as defaults to the remote
// source. These calls are virtual, but during construction they run this class's versions, not an
// override in a derived class.
AdsLimiter::AdsLimiter(std::shared_ptr<RemoteConfigsHandler> handler) {
    InitValues();
    InitEvents();
    Init(std::move(handler));
}

AdsLimiter::~AdsLimiter() {
    auto& observer = EventsObserver::Instance();
    observer.RemoveAction("InterstitialHiden", EventHandler::Of(this, &AdsLimiter::OnInterHiden));
    observer.RemoveAction("RewardedHiden", EventHandler::Of(this, &AdsLimiter::OnRewardedHiden));
    observer.RemoveAction("Start", EventHandler::Of(this, &AdsLimiter::OnLevelStarted));
}

void AdsLimiter::InitValues() {
    const WallClock::TimePoint now = WallClock::Now();
    // A virtual interstitial closed one default cooldown ago, so the first request does not
    // wait a full cooldown from the start.
    _lastAdTime = now - std::chrono::seconds(_interstitialCD_aInter);
    _startUpTime = now;
    const AdsSettings& settings = SDKSettings::Instance()->adsSettings();
    _useMinLevels = settings.useMinLevels;
    _minLevelToShowAd = settings.minLevelToShowAd;
    _minPlaytimeToShowAd = settings.minPlaytimeToShowAd;
    _interstitialCD_aInter = settings.interstitialCD_aInter;
    _interstitialCD_aRewarded = settings.interstitialCD_aRewarded;
}

void AdsLimiter::InitEvents() {
    auto& observer = EventsObserver::Instance();
    observer.RegisterAction("InterstitialHiden", EventHandler::Of(this, &AdsLimiter::OnInterHiden));
    observer.RegisterAction("RewardedHiden", EventHandler::Of(this, &AdsLimiter::OnRewardedHiden));
    observer.RegisterAction("Start", EventHandler::Of(this, &AdsLimiter::OnLevelStarted));
}

void AdsLimiter::Init(std::shared_ptr<RemoteConfigsHandler> handler) {
    _handler = std::move(handler);
    if (_handler) _handler->RegisterUpdate([this] { UpdateConfigs(); });
    UpdateConfigs();
}

// The current value goes out as the default, and an answer that does not parse as a number leaves
// the field as it was.
void AdsLimiter::ReadRemote(const char* key, int& field) {
    const std::string answer = _handler->GetValue(key, std::to_string(field));
    if (std::optional<int> value = IntText::TryParse(answer)) field = *value;
}

void AdsLimiter::UpdateConfigs() {
    if (!_handler) return;
    ReadRemote("inters_cd", _interstitialCD_aInter);
    ReadRemote("inters_cd_rv", _interstitialCD_aRewarded);
    ReadRemote("inters_level", _minLevelToShowAd);
    ReadRemote("inters_cd_afterfirstlaunch", _minPlaytimeToShowAd);
    const std::string answer = _handler->GetValue("inters_uselvls", _useMinLevels ? "1" : "0");
    // Only 1 selects the level rule; another number, such as 0 or 2, selects the play time rule.
    if (std::optional<int> value = IntText::TryParse(answer)) _useMinLevels = *value == 1;
}

int AdsLimiter::_playedTime() {
    engine::PrefsStore& prefs = Sdk::ToolkitHost::Prefs();
    const WallClock::TimePoint now = WallClock::Now();
    // Summed in a wider type, so that a large stored total cannot overflow before it is clamped to
    // the int range.
    const long long total = static_cast<long long>(prefs.GetInt(PlayedTimeKey, 0)) +
                            WallClock::WholeSeconds(_startUpTime, now);
    // Moving the start forward keeps seconds from being counted twice: with 100 stored, a read
    // after 25 seconds stores 125, and one 5 seconds later stores 130.
    _startUpTime = now;
    const int stored = static_cast<int>(std::clamp<long long>(
        total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    prefs.SetInt(PlayedTimeKey, stored);
    return stored;
}

bool AdsLimiter::IsFirstInterAvaliable() {
    if (_useMinLevels) return _curLevel >= _minLevelToShowAd;
    return _playedTime() >= _minPlaytimeToShowAd;
}

bool AdsLimiter::IsInterOffCD() {
    const int elapsed = WallClock::WholeSeconds(_lastAdTime, WallClock::Now());
    const int cooldown = _lastAdIsInter ? _interstitialCD_aInter : _interstitialCD_aRewarded;
    // Strictly greater: with a cooldown of 30, an elapsed 30 is still refused and 31 passes.
    return elapsed > cooldown;
}

bool AdsLimiter::CanShowInter() {
    return IsFirstInterAvaliable() && IsInterOffCD();
}

bool AdsLimiter::CanShowRW() {
    return true;
}

// The cooldown runs from the closing of the ad, not from its showing, and the flag picks which of
// the two cooldowns applies next.
void AdsLimiter::OnInterHiden(const std::string&, const Parameter&) {
    _lastAdIsInter = true;
    _lastAdTime = WallClock::Now();
}

void AdsLimiter::OnRewardedHiden(const std::string&, const Parameter&) {
    _lastAdIsInter = false;
    _lastAdTime = WallClock::Now();
}

void AdsLimiter::OnLevelStarted(const std::string&, const Parameter& parametrs) {
    // The level may come as text or as a number, depending on which analytics class raised the
    // event, so it is turned to text and parsed; an unreadable one keeps the previous level.
    if (std::optional<int> level = IntText::TryParse(ParameterText::ToText(parametrs)))
        _curLevel = *level;
}

}  // namespace Orlix::OrlixToolKit::Runtime
