#pragma once

#include <string>
#include <vector>

#include "game/toolkit/sdk/IAttributionSdk.h"

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// The attribution service on this machine: it records what it is asked to do, in order.
class LocalAttributionSdk final : public IAttributionSdk {
public:
    struct SentEvent {
        std::string Name;
        AttributionEventValues Values;
    };

    void InitSDK(const std::string& devKey, const std::string& appId) override;
    void StartSDK() override;
    void SetIsDebug(bool shouldEnable) override;
    void SendEvent(const std::string& eventName, const AttributionEventValues& values) override;

    // "initSDK", "startSDK", "setIsDebug(true)" ... in the order they came; keys left out.
    const std::vector<std::string>& Calls() const { return _calls; }
    const std::vector<SentEvent>& Events() const { return _events; }
    bool IsInitialized() const { return _initialized; }
    bool HasDeveloperKey() const { return _hasDevKey; }
    bool IsStarted() const { return _started; }
    bool IsDebug() const { return _debug; }

private:
    std::vector<std::string> _calls;
    std::vector<SentEvent> _events;
    bool _initialized = false;
    bool _hasDevKey = false;
    bool _started = false;
    bool _debug = false;
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
