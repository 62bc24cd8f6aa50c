/*
 * Hands both subscription fields to a reflector, each under a name equal to its member's.
 */
#include "game/toolkit/settings/SubscriptionSettings.h"

#include "engine/data/Reflector.h"

namespace Orlix::OrlixToolKit::Runtime {

void SubscriptionSettings::Reflect(engine::Reflector& r) {
    r.Field("isEnabled", isEnabled);
    r.Field("showSubscriptionEvery", showSubscriptionEvery);
}

}  // namespace Orlix::OrlixToolKit::Runtime
