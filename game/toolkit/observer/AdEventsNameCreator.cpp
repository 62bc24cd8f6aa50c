#include "game/toolkit/observer/AdEventsNameCreator.h"

#include <array>
#include <string_view>

namespace Orlix::OrlixToolKit::Runtime {

namespace {

constexpr std::array<std::string_view, 6> GameLoopNames{
    "Start", "Win", "Fail", "Init", "SubscriptionClosed", "SubscriptionShow"};
constexpr std::array<std::string_view, 3> AdTypeNames{"Banner", "Interstitial", "Rewarded"};
constexpr std::array<std::string_view, 8> AdActionNames{
    "Undefined", "Clicked", "Shown", "Failed", "RewardRecieved", "Request", "Loaded", "Hiden"};

// A value outside the enumeration reads as its number, the way an enum prints when it has
// no member of that value.
template <std::size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, int value) {
    if (value >= 0 && static_cast<std::size_t>(value) < N)
        return std::string(names[static_cast<std::size_t>(value)]);
    return std::to_string(value);
}

}  // namespace

std::string AdEventsNameCreator::GetName(GameLoopEnum gameLoopAction) {
    return NameOf(GameLoopNames, static_cast<int>(gameLoopAction));
}

std::string AdEventsNameCreator::GetName(AdTypes adType, AdActionsEnum action) {
    return NameOf(AdTypeNames, static_cast<int>(adType)) +
           NameOf(AdActionNames, static_cast<int>(action));
}

}  // namespace Orlix::OrlixToolKit::Runtime
