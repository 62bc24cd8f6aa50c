#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Reflector;
}

namespace Orlix::OrlixToolKit::Runtime {

// Consent screen settings of the toolkit settings: its template and the policy link.
struct UserConcentSettings {
    engine::Ref<engine::GameObject> _userConsentUITemplate;
    std::string _privacyPolicyLink;

    engine::GameObject* userConsentUITemplate() const { return _userConsentUITemplate.Get(); }
    const std::string& privacyPolicyLink() const { return _privacyPolicyLink; }

    void Reflect(engine::Reflector& r);
};

}  // namespace Orlix::OrlixToolKit::Runtime
