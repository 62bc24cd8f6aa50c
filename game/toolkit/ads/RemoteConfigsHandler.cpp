/*
 * Keeps the actions to run on a configuration update and lets derived classes trigger them through
 * InvokeConfigUpdate.
 */
#include "game/toolkit/ads/RemoteConfigsHandler.h"

#include <utility>

#include "game/toolkit/observer/OrlixGamesLoger.h"

namespace Orlix::OrlixToolKit::Runtime {

void RemoteConfigsHandler::RegisterUpdate(std::function<void()> UpdateAction) {
    _OnConfigUpdated.Subscribe(std::move(UpdateAction));
}

std::string RemoteConfigsHandler::GetValue(const std::string& key,
                                           const std::string& defaultValue) {
    // A virtual call, so a derived class that calls this method gets its own log text. The default
    // is logged here but not returned.
    LogValues(key, defaultValue);
    return {};
}

void RemoteConfigsHandler::LogValues(const std::string& key, const std::string& defaultValue) {
    OrlixGamesLoger::DebugLog("DummyRemoteConfig Handler tried to get name = " + key +
                              " with defaul value = " + defaultValue);
}

void RemoteConfigsHandler::InvokeConfigUpdate() {
    _OnConfigUpdated.Invoke();
}

}  // namespace Orlix::OrlixToolKit::Runtime
