#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace Obstacles {

// A fall zone: a character that enters it has fallen off the road.
class Abyss : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Obstacles
