#pragma once

#include <string>

#include "game/toolkit/observer/AdActionsEnum.h"
#include "game/toolkit/observer/AdTypes.h"
#include "game/toolkit/observer/GameLoopEnum.h"

namespace Orlix::OrlixToolKit::Runtime {

// Builds the names of the toolkit's named events, so producers and consumers share one
// vocabulary instead of repeating string literals.
class AdEventsNameCreator {
public:
    static std::string GetName(GameLoopEnum gameLoopAction);
    // The ad type's name followed directly by the action's: "InterstitialShown".
    static std::string GetName(AdTypes adType, AdActionsEnum action);
};

}  // namespace Orlix::OrlixToolKit::Runtime
