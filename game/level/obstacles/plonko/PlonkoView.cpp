/*
 * Shows either the gold or the simple objects from one stored flag, giving body and head the same
 * choice on validation and through SetGold.
 */
#include "game/level/obstacles/plonko/PlonkoView.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(Obstacles::PlonkoObstacles::PlonkoView)

namespace Obstacles::PlonkoObstacles {

void PlonkoView::Reflect(engine::Reflector& r) {
    r.Field("_plonkoGold", _plonkoGold);
    r.Field("_plonkoSimple", _plonkoSimple);
    r.Field("_isGold", _isGold);
    r.Field("_headGold", _headGold);
    r.Field("_headSimple", _headSimple);
}

void PlonkoView::OnValidate() {
    if (auto* gold = _plonkoGold.Get()) gold->SetActive(_isGold);
    if (auto* simple = _plonkoSimple.Get()) simple->SetActive(!_isGold);
    // Every reference is tested by itself, so a figure with no head looks still switches its body.
    if (auto* gold = _headGold.Get()) gold->SetActive(_isGold);
    if (auto* simple = _headSimple.Get()) simple->SetActive(!_isGold);
}

}  // namespace Obstacles::PlonkoObstacles
