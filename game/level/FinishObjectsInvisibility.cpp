/*
 * Hides obstacle pieces near this object once the player crosses the finish. The component listens
 * to Finish's static event from Awake until OnDestroy; DisableObjects collects the colliders in
 * range, and Hide switches off those objects, or their direct parents, that carry an
 * IDisappearingObject component.
 */
#include "game/level/FinishObjectsInvisibility.h"

#include "engine/core/Debug.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/physics/Physics.h"
#include "game/level/Finish.h"
#include "game/level/obstacles/IDisappearingObject.h"

ENGINE_REGISTER_COMPONENT(Level::FinishObjectsInvisibility)

namespace Level {

void FinishObjectsInvisibility::Reflect(engine::Reflector& r) {
    r.Field("_radius", _radius);
    r.Field("_layerMask", _layerMask);
}

void FinishObjectsInvisibility::Awake() {
    Finish::FinishHasBeenCrossed.Subscribe(this, &FinishObjectsInvisibility::DisableObjects);
}

void FinishObjectsInvisibility::OnDestroy() {
    // The event is static and outlives this component, so the subscription has to end here.
    Finish::FinishHasBeenCrossed.Unsubscribe(this, &FinishObjectsInvisibility::DisableObjects);
}

void FinishObjectsInvisibility::OnValidate() {
    if (_radius >= 0.0f) return;
    engine::Debug::LogWarning("FinishObjectsInvisibility on {}: _radius {} is negative; using 0",
                              gameObject().transform().Path(), _radius);
    _radius = 0.0f;
}

void FinishObjectsInvisibility::DisableObjects(Player::TypeCharacter typeCharacter) {
    if (typeCharacter != Player::TypeCharacter::Player) return;
    // The sphere stands where the finish stands in the world, also when the finish is
    // authored under a parent.
    const int count = engine::Physics::OverlapSphereNonAlloc(engine(), transform().position(),
                                                             _radius, _results, _layerMask);
    // Hiding an object deactivates its colliders, so the hits are kept as weak handles first.
    std::vector<engine::Ref<engine::GameObject>> hits;
    hits.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) hits.emplace_back(&_results[i]->gameObject());
    for (const auto& hit : hits) {
        engine::GameObject* object = hit.Get();
        // A handle can be empty by now if its object went away while an earlier hit was being
        // hidden.
        if (!object) continue;
        // The marking component may sit one level above the collider, so the parent is tried as
        // well as the object; higher ancestors are not.
        Hide(object->parent());
        Hide(object);
    }
}

void FinishObjectsInvisibility::Hide(engine::GameObject* object) {
    if (!object) return;
    for (const auto& component : object->components())
        if (dynamic_cast<Obstacles::IDisappearingObject*>(component.get())) {
            object->SetActive(false);
            // One match is enough, and the walk over the components stops once the object is off.
            return;
        }
}

}  // namespace Level
