/*
 * Keeps a log of attribution calls and sent events in memory, with a few flags for the resulting
 * state.
 */
#include "game/toolkit/sdk/LocalAttributionSdk.h"

namespace Orlix::OrlixToolKit::Runtime::Sdk {

void LocalAttributionSdk::InitSDK(const std::string& devKey, const std::string&) {
    _calls.emplace_back("initSDK");
    _initialized = true;
    _hasDevKey = !devKey.empty();
}

// Evaluated only at this call: starting before InitSDK leaves _started false until StartSDK is
// called again.
void LocalAttributionSdk::StartSDK() {
    _calls.emplace_back("startSDK");
    // The service only starts once it knows whom to attribute to.
    _started = _initialized && _hasDevKey;
}

void LocalAttributionSdk::SetIsDebug(bool shouldEnable) {
    _calls.emplace_back(shouldEnable ? "setIsDebug(true)" : "setIsDebug(false)");
    _debug = shouldEnable;
}

// Events are recorded whether or not the service has started.
void LocalAttributionSdk::SendEvent(const std::string& eventName,
                                    const AttributionEventValues& values) {
    _calls.emplace_back("sendEvent");
    _events.push_back(SentEvent{eventName, values});
}

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
