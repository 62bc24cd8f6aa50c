#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
}

namespace Orlix::OrlixToolKit::Runtime {

// The consent screen: continue, or read the privacy policy first. It survives scene loads
// until the player continues. Its buttons do nothing until SetUp.
class UserConsentUI : public engine::Component {
public:
    void SetUp(std::string link, std::function<void()> callback);
    void OnContinuePressed();
    void OnPrivacyPolicyPressed();

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Unbind();

    engine::Ref<engine::ui::Button> _continue;
    engine::Ref<engine::ui::Button> _privacyPolicy;
    std::string _link;
    std::function<void()> _callback;
    bool _bound = false;
};

}  // namespace Orlix::OrlixToolKit::Runtime
