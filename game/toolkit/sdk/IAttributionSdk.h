#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Orlix::OrlixToolKit::Runtime::Sdk {

using AttributionEventValues = std::vector<std::pair<std::string, std::string>>;

// The attribution service, as far as the toolkit uses it.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void InitSDK(const std::string& devKey, const std::string& appId) = 0;
    virtual void StartSDK() = 0;
    virtual void SetIsDebug(bool shouldEnable) = 0;
    virtual void SendEvent(const std::string& eventName, const AttributionEventValues& values) = 0;
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
