#pragma once

#include "engine/core/Component.h"

namespace Effects {

// Turns its interface element about the screen's normal without end (a glow behind a
// title or a prize).
class Spinner : public engine::Component {
public:
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    float _degreesPerSecond = 20.0f;
};

}  // namespace Effects
