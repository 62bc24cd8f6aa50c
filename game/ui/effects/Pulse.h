#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Effects {

// Breathes its interface element in and out while it is shown, to draw the finger to the
// button that matters.
class Pulse : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(engine::Reflector& r) override;

private:
    float _scale = 1.06f;
    float _seconds = 0.6f;
    engine::Vector3 _normalScale{1, 1, 1};
    engine::Tween _tween;
};

}  // namespace Effects
