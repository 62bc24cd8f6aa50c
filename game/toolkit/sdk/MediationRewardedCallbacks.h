#pragma once

#include <string>

#include "engine/core/Event.h"
#include "game/toolkit/sdk/MediationAdCallbacks.h"
#include "game/toolkit/sdk/MediationReward.h"

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// The rewarded format's callbacks: those of every format and the reward.
struct MediationRewardedCallbacks : MediationAdCallbacks {
    engine::Event<const std::string&, const MediationReward&, const MediationAdInfo&>
        OnAdReceivedRewardEvent;
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
