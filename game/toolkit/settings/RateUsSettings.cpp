/*
 * Hands both rate-us fields to a reflector, each under a name that matches its member's spelling.
 */
#include "game/toolkit/settings/RateUsSettings.h"

#include "engine/data/Reflector.h"

namespace Orlix::OrlixToolKit::Runtime {

void RateUsSettings::Reflect(engine::Reflector& r) {
    r.Field("IsRateUsEnabled", IsRateUsEnabled);
    r.Field("shouldShowRateUsEveryNLevels", shouldShowRateUsEveryNLevels);
}

}  // namespace Orlix::OrlixToolKit::Runtime
