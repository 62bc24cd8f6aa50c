#include "game/toolkit/observer/OrlixGamesLoger.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "game/toolkit/core/ToolkitSlots.h"

namespace Orlix::OrlixToolKit::Runtime {

namespace {

// Off unless the runner asks for it: a plain flag, so it can be read safely at any time.
bool routeToGameLog = false;

std::string Routed(std::string_view message) {
    std::string line(OrlixGamesLoger::RoutedPrefix);
    line += OrlixGamesLoger::MaskSecrets(message);
    return line;
}

}  // namespace

void OrlixGamesLoger::DebugLog(std::string_view message) {
    if (routeToGameLog) engine::Debug::Log(Routed(message));
}

void OrlixGamesLoger::DebugError(std::string_view message) {
    if (routeToGameLog) engine::Debug::LogError(Routed(message));
}

void OrlixGamesLoger::SetRouteToGameLog(bool route) {
    routeToGameLog = route;
}

bool OrlixGamesLoger::IsRoutedToGameLog() {
    return routeToGameLog;
}

void OrlixGamesLoger::AddSecret(std::string_view value) {
    if (value.empty()) return;
    auto& secrets = ToolkitSlots::Get().Secrets;
    if (std::find(secrets.begin(), secrets.end(), value) != secrets.end()) return;
    secrets.emplace_back(value);
    // Longest first, so a key that contains another is masked whole.
    std::stable_sort(
        secrets.begin(), secrets.end(),
        [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

std::string OrlixGamesLoger::MaskSecrets(std::string_view text) {
    std::string result(text);
    for (const std::string& secret : ToolkitSlots::Get().Secrets) {
        for (std::size_t at = result.find(secret); at != std::string::npos;
             at = result.find(secret, at + Mask.size())) {
            result.replace(at, secret.size(), Mask);
        }
    }
    return result;
}

}  // namespace Orlix::OrlixToolKit::Runtime
