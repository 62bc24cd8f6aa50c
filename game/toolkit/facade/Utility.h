#pragma once

#include <functional>

namespace Infrastructure {

// Network reachability for the toolkit's start and the game's ads, with one game log line
// per check.
class Utility {
public:
    static bool CheckInternetConnection();
    // Runs `action` (may be empty) when the network is reachable.
    static bool CheckInternetConnection(const std::function<void()>& action);
};

}  // namespace Infrastructure
