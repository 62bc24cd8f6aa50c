#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace Effects {

// Pops its label (a quick grow and settle) whenever the text it shows changes, so a new
// balance catches the eye.
class PopOnChange : public engine::Component {
public:
    void LateUpdate() override;
    void OnDisable() override;
    void Reflect(engine::Reflector& r) override;

private:
    float _scale = 1.3f;
    float _seconds = 0.3f;
    std::optional<std::string> _seen;
    engine::Sequence _pop;
};

}  // namespace Effects
