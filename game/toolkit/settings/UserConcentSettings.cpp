/*
 * Hands the consent template reference and the policy link to a reflector under their underscored
 * member names.
 */
#include "game/toolkit/settings/UserConcentSettings.h"

#include "engine/data/Reflector.h"

namespace Orlix::OrlixToolKit::Runtime {

void UserConcentSettings::Reflect(engine::Reflector& r) {
    r.Field("_userConsentUITemplate", _userConsentUITemplate);
    r.Field("_privacyPolicyLink", _privacyPolicyLink);
}

}  // namespace Orlix::OrlixToolKit::Runtime
