#pragma once

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// The four answers to the analytics service's request for tracking authorization.
class ITrackingAuthorizationListener {
public:
    virtual ~ITrackingAuthorizationListener() = default;
    virtual void GameAnalyticsATTListenerNotDetermined() = 0;
    virtual void GameAnalyticsATTListenerRestricted() = 0;
    virtual void GameAnalyticsATTListenerDenied() = 0;
    virtual void GameAnalyticsATTListenerAuthorized() = 0;
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
