#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/player/contacts/TriggerObserver.h"

namespace Level::Road {

// One piece of the road. A character entering the module's volume is pinned to the module's
// height, so a road that steps up or down carries the runner with it. Its markers tell the
// authoring commands where the next module, the finish and a beam attach.
class RoadModule : public engine::Component {
public:
    engine::GameObject* PointForFinish() const { return _pointForFinish.Get(); }
    engine::GameObject* Front() const { return _front.Get(); }
    engine::GameObject* ConnectPoint() const { return _connectPoint.Get(); }

    // Authoring: snaps the beam onto the connect point, a little below the road so the two
    // surfaces never fight.
    std::string ConnectBeam();

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    void AuthoringCommands(engine::AuthoringCommandList& commands) override;

    static constexpr float BeamDrop = 0.02f;

private:
    void TriggerEnter(engine::Collider& other);

    engine::Ref<Player::TriggerObserver> _triggerObserver;
    engine::Ref<engine::GameObject> _pointForFinish;
    engine::Ref<engine::GameObject> _front;
    engine::Ref<engine::GameObject> _connectPoint;
    engine::Ref<engine::GameObject> _beam;
    // The observer subscribed to, so the same one is left at destruction even if the field
    // was edited meanwhile.
    engine::Ref<Player::TriggerObserver> _subscribed;
};

}  // namespace Level::Road
