#pragma once

#include <string>

#include "engine/core/Event.h"
#include "game/toolkit/sdk/MediationAdInfo.h"
#include "game/toolkit/sdk/MediationErrorInfo.h"

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// The callbacks of one ad format. Each is raised on the game thread, inside a frame.
struct MediationAdCallbacks {
    engine::Event<const std::string&, const MediationAdInfo&> OnAdLoadedEvent;
    engine::Event<const std::string&, const MediationErrorInfo&> OnAdLoadFailedEvent;
    engine::Event<const std::string&, const MediationAdInfo&> OnAdDisplayedEvent;
    engine::Event<const std::string&, const MediationAdInfo&> OnAdHiddenEvent;
    engine::Event<const std::string&, const MediationErrorInfo&, const MediationAdInfo&>
        OnAdDisplayFailedEvent;
    engine::Event<const std::string&, const MediationAdInfo&> OnAdClickedEvent;
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
