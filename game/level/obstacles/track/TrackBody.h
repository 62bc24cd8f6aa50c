#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace Obstacles::Track {

// A volume of a track that a character passes into at first; once a character has entered
// it, it turns solid for good.
class TrackBody : public engine::Component {
public:
    bool IsPhysical() const;

    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;

private:
    void MakeBodyPhysical();

    engine::Ref<engine::Collider> _collider;
};

}  // namespace Obstacles::Track
