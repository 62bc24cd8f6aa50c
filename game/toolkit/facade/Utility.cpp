/*
 * Answers whether the network is reachable by asking the toolkit host afresh on each call and
 * logging the outcome; one overload also runs a callback before it returns true.
 */
#include "game/toolkit/facade/Utility.h"

#include "engine/core/Debug.h"
#include "game/toolkit/sdk/ToolkitHost.h"

namespace Infrastructure {

bool Utility::CheckInternetConnection() {
    const bool reachable = ::Orlix::OrlixToolKit::Runtime::Sdk::ToolkitHost::IsReachable();
    engine::Debug::Log(reachable ? "Internet connection is available." : "No internet connection.");
    return reachable;
}

bool Utility::CheckInternetConnection(const std::function<void()>& action) {
    if (!::Orlix::OrlixToolKit::Runtime::Sdk::ToolkitHost::IsReachable()) {
        engine::Debug::Log("No internet connection.");
        return false;
    }
    engine::Debug::Log("Internet connection is available.");
    // Calling an empty std::function would throw std::bad_function_call.
    if (action) action();
    return true;
}

}  // namespace Infrastructure
