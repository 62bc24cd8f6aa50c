#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Obstacles::Water {

// Sits on a water section while the level is authored: puts the road that follows the water
// at the section's far end.
class WaterConnect : public engine::Component {
public:
    std::string ConnectRoad();

    void Reflect(engine::Reflector& r) override;
    void AuthoringCommands(engine::AuthoringCommandList& commands) override;

private:
    engine::Ref<engine::GameObject> _connectPoint;
    engine::Ref<engine::GameObject> _road;
};

}  // namespace Obstacles::Water
