#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Level::Road {

// Sits on a beam while the level is authored: puts the road module that follows the beam
// so that it starts where the beam ends.
class BeamConnect : public engine::Component {
public:
    static constexpr float DefaultLenghtRoad = 14.5f;

    // Authoring: centres the module half a module's length beyond the connect point.
    std::string ConnectRoad();

    void Reflect(engine::Reflector& r) override;
    void AuthoringCommands(engine::AuthoringCommandList& commands) override;
    void OnValidate() override;

private:
    engine::Ref<engine::GameObject> _connectPoint;
    engine::Ref<engine::GameObject> _roadModule;
    float _lenghtRoad = DefaultLenghtRoad;
};

}  // namespace Level::Road
