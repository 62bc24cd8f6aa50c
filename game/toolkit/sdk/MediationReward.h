#pragma once

#include <string>

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// The reward the mediation service grants for a watched rewarded ad.
struct MediationReward {
    std::string Label;
    int Amount = 0;

    std::string ToString() const { return "Reward: " + std::to_string(Amount) + " " + Label; }
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
