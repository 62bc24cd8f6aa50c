#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace Obstacles {

// A volume that lets the character's height go: road modules hold it at road level, and
// here it may climb stairs or drop off a ledge.
class FreezeControl : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    static void Release(engine::GameObject& object);
};

}  // namespace Obstacles
