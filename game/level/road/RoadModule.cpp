/*
 * Links a trigger volume to the movement of whatever enters it, and offers an authoring command
 * that positions a beam from a marker. Awake subscribes to the observer and remembers it, and
 * OnDestroy unsubscribes through that remembered reference.
 */
#include "game/level/road/RoadModule.h"

#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/contacts/ContactOwner.h"
#include "game/player/movement/PlayerMovement.h"

ENGINE_REGISTER_COMPONENT(Level::Road::RoadModule)

namespace Level::Road {

void RoadModule::Reflect(engine::Reflector& r) {
    r.Field("_triggerObserver", _triggerObserver);
    r.Field("PointForFinish", _pointForFinish);
    r.Field("Front", _front);
    r.Field("ConnectPoint", _connectPoint);
    r.Field("_beam", _beam);
}

void RoadModule::Awake() {
    if (auto* observer = _triggerObserver.Get()) {
        observer->TriggerEnter.Subscribe(this, &RoadModule::TriggerEnter);
        _subscribed = observer;
    }
}

void RoadModule::OnDestroy() {
    if (auto* observer = _subscribed.Get())
        observer->TriggerEnter.Unsubscribe(this, &RoadModule::TriggerEnter);
}

void RoadModule::TriggerEnter(engine::Collider& other) {
    // A collider whose owner has no PlayerMovement is ignored. The height is read at the moment of
    // entry, so the freeze uses the module's position at that time.
    if (auto* movement = Player::ContactOwner(other).GetComponent<Player::PlayerMovement>())
        movement->FreezePositionY(true, transform().position().y);
}

// An empty string means the beam was placed. Both references are checked before anything moves, so
// an error leaves the beam where it was.
std::string RoadModule::ConnectBeam() {
    engine::GameObject* beam = _beam.Get();
    if (!beam) return "field _beam names no beam to connect";
    engine::GameObject* point = _connectPoint.Get();
    if (!point) return "field ConnectPoint names no marker";
    engine::Vector3 at = point->transform().position();
    // A marker at height 1.00 puts the beam at 0.98.
    at.y -= BeamDrop;
    beam->transform().SetPosition(at);
    return {};
}

void RoadModule::AuthoringCommands(engine::AuthoringCommandList& commands) {
    commands.push_back({"ConnectBeam", "place the beam (_beam) on this module's connect point",
                        [this](const std::vector<std::string>&) { return ConnectBeam(); }});
}

}  // namespace Level::Road
