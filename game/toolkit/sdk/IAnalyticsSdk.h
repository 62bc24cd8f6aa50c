#pragma once

#include <string>

#include "engine/core/Event.h"
#include "game/toolkit/sdk/AnalyticsAdType.h"
#include "game/toolkit/sdk/AnalyticsField.h"
#include "game/toolkit/sdk/AnalyticsProgressionStatus.h"
#include "game/toolkit/sdk/AnalyticsSdkSettings.h"
#include "game/toolkit/sdk/ITrackingAuthorizationListener.h"

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// The analytics service with its remote configuration, as far as the toolkit uses it.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;

    virtual AnalyticsSdkSettings& SettingsGA() = 0;
    virtual void RequestTrackingAuthorization(ITrackingAuthorizationListener& listener) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // Reports the mediation service's ad revenue as the analytics service's impressions.
    virtual void SubscribeMaxImpressions() = 0;

    virtual void NewProgressionEvent(AnalyticsProgressionStatus status,
                                     const std::string& progression01,
                                     const std::string& progression02,
                                     const std::string& progression03,
                                     const AnalyticsFields& customFields, bool mergeFields) = 0;
    virtual void NewDesignEvent(const std::string& eventName, const AnalyticsFields& customFields,
                                bool mergeFields) = 0;
    // `adAction` is the service's action number (0 undefined to 6 loaded).
    virtual void NewAdEvent(int adAction, AnalyticsAdType adType, const std::string& adSdkName,
                            const std::string& adPlacement) = 0;

    // The remote value of `key`, or `defaultValue` while there is none.
    virtual std::string GetRemoteConfigsValueAsString(const std::string& key,
                                                      const std::string& defaultValue) const = 0;
    virtual bool IsRemoteConfigsReady() const = 0;
    virtual std::string GetABTestingId() const = 0;
    virtual std::string GetABTestingVariantId() const = 0;
    // Raised on the game thread whenever new remote values arrived.
    virtual engine::Event<>& OnRemoteConfigsUpdatedEvent() = 0;
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
