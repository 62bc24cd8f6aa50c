/*
 * Places a road module beyond a beam's connect point through an authoring command, using a length
 * that validation keeps above zero. ConnectRoad returns an empty string on success, or a message
 * with the reflected field name, which differs from the member name for both references.
 */
#include "game/level/road/BeamConnect.h"

#include "engine/core/Debug.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(Level::Road::BeamConnect)

namespace Level::Road {

void BeamConnect::Reflect(engine::Reflector& r) {
    r.Field("ConnectPoint", _connectPoint);
    r.Field("RoadModule", _roadModule);
    r.Field("_lenghtRoad", _lenghtRoad);
}

std::string BeamConnect::ConnectRoad() {
    engine::GameObject* module = _roadModule.Get();
    if (!module) return "field RoadModule names no road module to place";
    engine::GameObject* point = _connectPoint.Get();
    if (!point) return "field ConnectPoint names no marker";
    engine::Vector3 at = point->transform().position();
    // The offset assumes the module's origin is at its middle: a marker at z 100 and a length of
    // 14.5 give 107.25. It runs along world z, whatever way the beam is turned.
    at.z += _lenghtRoad * 0.5f;
    module->transform().SetPosition(at);
    return {};
}

void BeamConnect::OnValidate() {
    // A module has a length: zero or less would stack the next module onto the beam.
    if (_lenghtRoad > 0.0f) return;
    engine::Debug::LogWarning("BeamConnect on {}: _lenghtRoad {} is not a length; using {}",
                              gameObject().transform().Path(), _lenghtRoad, DefaultLenghtRoad);
    _lenghtRoad = DefaultLenghtRoad;
}

void BeamConnect::AuthoringCommands(engine::AuthoringCommandList& commands) {
    commands.push_back({"ConnectRoad", "place the next road module at the end of this beam",
                        [this](const std::vector<std::string>&) { return ConnectRoad(); }});
}

}  // namespace Level::Road
