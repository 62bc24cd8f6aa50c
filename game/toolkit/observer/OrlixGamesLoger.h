#pragma once

#include <string>
#include <string_view>

namespace Orlix::OrlixToolKit::Runtime {

// The toolkit's logger. Every toolkit message passes through it; by default it keeps them to
// itself. Routed to the game log (the runner's --toolkit-log), each message becomes one game
// log line with every known service key masked out.
class OrlixGamesLoger {
public:
    static void DebugLog(std::string_view message);
    static void DebugError(std::string_view message);

    static void SetRouteToGameLog(bool route);
    static bool IsRoutedToGameLog();

    // A service key value that must never appear in a routed message.
    static void AddSecret(std::string_view value);
    // `text` with every known secret replaced by Mask.
    static std::string MaskSecrets(std::string_view text);

    static constexpr std::string_view RoutedPrefix = "[Orlix] ";
    static constexpr std::string_view Mask = "********";
};

}  // namespace Orlix::OrlixToolKit::Runtime
