/*
 * Sets the contract between the toolkit and an advertisement service, so callers need no concrete
 * type. Initialization ends in an event rather than a return value, and ads are then loaded,
 * queried and shown by ad unit id. Interstitial and rewarded ads report through one callback
 * object per format, while a banner is created at a position and then shown or hidden.
 */
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/toolkit/sdk/BannerPosition.h"
#include "game/toolkit/sdk/MediationAdCallbacks.h"
#include "game/toolkit/sdk/MediationRewardedCallbacks.h"
#include "game/toolkit/sdk/MediationSdkConfiguration.h"

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// The advertisement mediation service, as far as the toolkit uses it.
class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;

    virtual void SetHasUserConsent(bool hasUserConsent) = 0;
    virtual void SetIsAgeRestrictedUser(bool isAgeRestrictedUser) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;

    // Raised once, after InitializeSdk, when the service is ready.
    virtual engine::Event<const MediationSdkConfiguration&>& OnSdkInitializedEvent() = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    // Loads run in the background and report through the format's callbacks.
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual void LoadBanner(const std::string& adUnitId) = 0;
    // A load finishes in the background, so the return of LoadInterstitial says nothing about
    // readiness; ask here or wait for the callback.
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;

    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                  const std::string& customData) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData) = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    // The accessor takes no ad unit id, so one callback object serves all interstitial units.
    virtual MediationAdCallbacks& Interstitial() = 0;
    virtual MediationRewardedCallbacks& Rewarded() = 0;
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
