#pragma once

#include <string>
#include <string_view>

namespace Orlix::OrlixToolKit::Runtime {

// The toolkit's logger. Every toolkit message passes through it; by default it keeps them to
// itself. Routed to the game log (the runner's --toolkit-log), each message becomes one game
// log line with every service key masked out.
class OrlixGamesLoger {
public:
    static void DebugLog(std::string_view message);
    static void DebugError(std::string_view message);

    static void SetRouteToGameLog(bool route);
    static bool IsRoutedToGameLog();

    // `text` with every key value replaced by Mask. No decrypted key is kept for this: a value
    // is known as a key by what names it (a key name of the list, or a label ending in "key" or
    // "unit", then '=' or ':') or by its shape (a run of 20 or more letters, digits, '-' and
    // '_' that has both letters and digits, as service keys and ids are).
    static std::string MaskSecrets(std::string_view text);

    static constexpr std::string_view RoutedPrefix = "[Orlix] ";
    static constexpr std::string_view Mask = "********";
};

}  // namespace Orlix::OrlixToolKit::Runtime
