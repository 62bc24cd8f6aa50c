#include "game/toolkit/consent/UserConsentUI.h"

#include <utility>

#include "engine/runtime/Engine.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER_COMPONENT(Orlix::OrlixToolKit::Runtime::UserConsentUI)

namespace Orlix::OrlixToolKit::Runtime {

void UserConsentUI::Reflect(engine::Reflector& r) {
    r.Field("_continue", _continue);
    r.Field("_privacyPolicy", _privacyPolicy);
}

void UserConsentUI::Awake() {
    engine().DontDestroyOnLoad(gameObject());
}

void UserConsentUI::SetUp(std::string link, std::function<void()> callback) {
    _link = std::move(link);
    _callback = std::move(callback);
    // Bound once, however often the screen is set up: a second binding would open the link
    // (or continue) twice per press.
    if (_bound) return;
    _bound = true;
    if (auto* button = _continue.Get())
        button->onClick().AddListener(this, &UserConsentUI::OnContinuePressed);
    if (auto* button = _privacyPolicy.Get())
        button->onClick().AddListener(this, &UserConsentUI::OnPrivacyPolicyPressed);
}

void UserConsentUI::OnContinuePressed() {
    if (_callback) _callback();
    engine().Destroy(gameObject());
}

void UserConsentUI::OnPrivacyPolicyPressed() {
    // The opener lets only http and https links through and warns about anything else.
    engine().links().Open(_link);
}

void UserConsentUI::OnDestroy() {
    Unbind();
}

void UserConsentUI::Unbind() {
    if (!_bound) return;
    _bound = false;
    if (auto* button = _continue.Get())
        button->onClick().RemoveListener(this, &UserConsentUI::OnContinuePressed);
    if (auto* button = _privacyPolicy.Get())
        button->onClick().RemoveListener(this, &UserConsentUI::OnPrivacyPolicyPressed);
}

}  // namespace Orlix::OrlixToolKit::Runtime
