#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

// Keeps the alpha of its object's graphic equal to that of a source graphic, so that a
// caption fades together with the panel it is written on.
class AlphaFollower : public engine::Component {
public:
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::ui::Graphic> _source;
};
