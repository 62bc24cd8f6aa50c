#pragma once

#include <memory>
#include <string>

#include "game/toolkit/ads/IRemoteConfig.h"
#include "game/toolkit/ads/RemoteConfigsHandler.h"
#include "game/toolkit/helpers/WallClock.h"
#include "game/toolkit/observer/EventHandler.h"

namespace Orlix::OrlixToolKit::Runtime {

// The pacing of interstitials: none before a given level (or a given total play time), and
// none until a cooldown has passed since the last ad closed, longer or shorter depending on
// whether that ad was an interstitial or a rewarded one. The thresholds come from the
// settings and are then overridden by remote configuration. Rewarded ads are never paced.
class AdsLimiter : public IRemoteConfig {
public:
    static constexpr const char* PlayedTimeKey = "playedTime";

    explicit AdsLimiter(std::shared_ptr<RemoteConfigsHandler> handler);
    ~AdsLimiter() override;
    AdsLimiter(const AdsLimiter&) = delete;
    AdsLimiter& operator=(const AdsLimiter&) = delete;

    void UpdateConfigs() override;
    void Init(std::shared_ptr<RemoteConfigsHandler> handler) override;
    virtual void InitValues();
    virtual void InitEvents();
    virtual bool IsFirstInterAvaliable();
    virtual bool IsInterOffCD();
    virtual bool CanShowInter();
    virtual bool CanShowRW();

    // Handlers of the named events.
    void OnInterHiden(const std::string& eventName, const Parameter& parametrs);
    void OnRewardedHiden(const std::string& eventName, const Parameter& parametrs);
    void OnLevelStarted(const std::string& eventName, const Parameter& parametrs);

private:
    // Banks the seconds since the last read into the stored play time and returns the total.
    int _playedTime();
    void ReadRemote(const char* key, int& field);

    bool _useMinLevels = true;
    int _minLevelToShowAd = 2;
    int _minPlaytimeToShowAd = 120;
    int _interstitialCD_aInter = 30;
    int _interstitialCD_aRewarded = 30;
    WallClock::TimePoint _startUpTime;
    int _curLevel = 0;
    bool _lastAdIsInter = true;
    WallClock::TimePoint _lastAdTime;
    std::shared_ptr<RemoteConfigsHandler> _handler;
};

}  // namespace Orlix::OrlixToolKit::Runtime
