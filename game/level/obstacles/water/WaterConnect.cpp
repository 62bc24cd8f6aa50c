/*
 * Offers an authoring command that moves the road to a marker, returning an empty string on
 * success or a message naming the unset field.
 */
#include "game/level/obstacles/water/WaterConnect.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Water::WaterConnect)

namespace Obstacles::Water {

void WaterConnect::Reflect(engine::Reflector& r) {
    r.Field("_connectPoint", _connectPoint);
    r.Field("_road", _road);
}

std::string WaterConnect::ConnectRoad() {
    engine::GameObject* road = _road.Get();
    if (!road) return "field _road names no road to place";
    engine::GameObject* point = _connectPoint.Get();
    if (!point) return "field _connectPoint names no marker";
    // Only the position is copied, with no offset, so the road's origin lands on the marker and
    // its rotation stays as it was.
    road->transform().SetPosition(point->transform().position());
    return {};
}

void WaterConnect::AuthoringCommands(engine::AuthoringCommandList& commands) {
    commands.push_back({"ConnectRoad", "place the road (_road) at the far end of this water",
                        [this](const std::vector<std::string>&) { return ConnectRoad(); }});
}

}  // namespace Obstacles::Water
